#pragma once
// Compiles .proto sources with protoc into a serialized FileDescriptorSet, the way the game's
// protocol.pb is built, and offers libprotobuf's own serialization of the same messages.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "support/temp_dir.hpp"

namespace zt::testing {

class ProtoCompiler {
 public:
  // Writes the sources (file name -> text) and compiles them; returns the set's bytes or "".
  std::string Compile(const std::map<std::string, std::string>& sources) {
    std::string inputs;
    for (const auto& [name, text] : sources) {
      dir_.Write("proto/" + name, text);
      inputs += " '" + (dir_.Path() / "proto" / name).string() + "'";
    }
    auto out = dir_.Path() / ("set" + std::to_string(++count_) + ".pb");
    std::string command = "protoc --include_imports --descriptor_set_out='" + out.string() + "' -I'" +
                          (dir_.Path() / "proto").string() + "'" + inputs;
    if (std::system(command.c_str()) != 0) return "";
    return dir_.Read(out.filename().string());
  }

 private:
  TempDir dir_;
  int count_ = 0;
};

// libprotobuf's side: the same descriptors in a pool of its own.
class ReferenceCodec {
 public:
  explicit ReferenceCodec(const std::string& set_bytes) {
    google::protobuf::FileDescriptorSet set;
    if (!set.ParseFromString(set_bytes)) throw std::runtime_error("bad descriptor set");
    for (const auto& file : set.file()) {
      if (pool_.BuildFile(file) == nullptr) throw std::runtime_error("cannot build " + file.name());
    }
  }

  // Text format -> deterministic wire bytes.
  std::string Encode(const std::string& type, const std::string& text) {
    auto message = New(type);
    if (!google::protobuf::TextFormat::ParseFromString(text, message.get())) {
      ADD_FAILURE() << "bad text for " << type << ": " << text;
      return "";
    }
    std::string bytes;
    {
      google::protobuf::io::StringOutputStream stream(&bytes);
      google::protobuf::io::CodedOutputStream coded(&stream);
      coded.SetSerializationDeterministic(true);
      message->SerializeToCodedStream(&coded);
    }
    return bytes;
  }

  // Wire bytes -> text format ("<unparsable>" when libprotobuf refuses them).
  std::string Decode(const std::string& type, const std::string& bytes) {
    auto message = New(type);
    if (!message->ParseFromString(bytes)) return "<unparsable>";
    std::string text;
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.PrintToString(*message, &text);
    return text;
  }

 private:
  std::unique_ptr<google::protobuf::Message> New(const std::string& type) {
    const auto* descriptor = pool_.FindMessageTypeByName(type);
    if (descriptor == nullptr) throw std::runtime_error("no type " + type);
    return std::unique_ptr<google::protobuf::Message>(factory_.GetPrototype(descriptor)->New());
  }

  google::protobuf::DescriptorPool pool_;
  google::protobuf::DynamicMessageFactory factory_{&pool_};
};

}  // namespace zt::testing
