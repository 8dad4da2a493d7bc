#pragma once
// The protocol descriptors one Lua state has loaded, with the factory for their dynamic
// messages. Loading a file name that is already held replaces that file; the pool is rebuilt
// from all held files so dependants see the new version.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zt::lua::builtins {

class PbDescriptors {
 public:
  // Adds the files of a serialized FileDescriptorSet. Throws SoftError and keeps the previous
  // state when the bytes are not a descriptor set or the files do not build.
  void Load(std::string_view serialized_set);
  void Clear();

  // Names may carry a leading dot (".pkg.Msg"). Null when unknown.
  const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
  const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;

  // A fresh empty message of the type.
  std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

 private:
  using FileMap = std::map<std::string, google::protobuf::FileDescriptorProto>;
  static std::unique_ptr<google::protobuf::DescriptorPool> Build(FileMap& files);

  FileMap files_;
  std::unique_ptr<google::protobuf::DescriptorPool> pool_;
  // Declared after the pool: its prototypes point into the pool, so it goes first.
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
};

}  // namespace zt::lua::builtins
