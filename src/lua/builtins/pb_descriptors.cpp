/*
 * Keeps a set of protobuf file descriptors and turns it into a descriptor pool from which message
 * types are looked up and instantiated. Loading merges the new files into a copy of the held ones,
 * builds a whole new pool from that copy, and swaps it in only once the build has succeeded.
 * Descriptors point into the pool, so pointers from an earlier lookup are dead after a successful
 * load or a clear.
 */
#include "lua/builtins/pb_descriptors.hpp"

#include <set>
#include <vector>

#include "lua/builtins/lua_guard.hpp"

namespace zt::lua::builtins {
namespace {

namespace gp = google::protobuf;

// Joins the errors of a failed build into one text with "; " between them, for the SoftError
// thrown by BuildFile.
class CollectErrors : public gp::DescriptorPool::ErrorCollector {
 public:
  void AddError(const std::string& filename, const std::string& element_name, const gp::Message*,
                ErrorLocation, const std::string& message) override {
    if (!text.empty()) text += "; ";
    text += filename + ": " + (element_name.empty() ? "" : element_name + ": ") + message;
  }
  std::string text;
};

std::string StripDot(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return std::string(name);
}

// Builds one file after its imports, in the order a pool needs them.
class PoolBuilder {
 public:
  PoolBuilder(std::map<std::string, gp::FileDescriptorProto>& files, gp::DescriptorPool& pool)
      : files_(files), pool_(pool) {}

  // Recurses through the imports first. building_ holds the files on the current import path, so
  // if a imports b and b imports a, the second insert of a fails and ends the recursion.
  void BuildFile(const std::string& name) {
    if (pool_.FindFileByName(name) != nullptr) return;
    if (!building_.insert(name).second) throw SoftError("import cycle through " + name);
    auto it = files_.find(name);
    if (it == files_.end()) {
      // Well-known imports (google/protobuf/...) left out of the set come from the library.
      const gp::FileDescriptor* known = gp::DescriptorPool::generated_pool()->FindFileByName(name);
      if (known == nullptr) throw SoftError("import not loaded: " + name);
      gp::FileDescriptorProto proto;
      known->CopyTo(&proto);
      // The library's copy joins the file map too, so later rebuilds find it there.
      it = files_.emplace(name, std::move(proto)).first;
    }
    for (const std::string& dependency : it->second.dependency()) BuildFile(dependency);
    CollectErrors errors;
    if (pool_.BuildFileCollectingErrors(it->second, &errors) == nullptr) {
      throw SoftError("cannot build " + name + ": " + errors.text);
    }
    building_.erase(name);
  }

 private:
  std::map<std::string, gp::FileDescriptorProto>& files_;
  gp::DescriptorPool& pool_;
  std::set<std::string> building_;
};

}  // namespace

std::unique_ptr<gp::DescriptorPool> PbDescriptors::Build(FileMap& files) {
  auto pool = std::make_unique<gp::DescriptorPool>();
  PoolBuilder builder(files, *pool);
  // BuildFile may add library files to the map, so the names are copied before the walk.
  std::vector<std::string> names;
  for (const auto& [name, proto] : files) names.push_back(name);
  for (const std::string& name : names) builder.BuildFile(name);
  return pool;
}

void PbDescriptors::Load(std::string_view serialized_set) {
  gp::FileDescriptorSet set;
  if (serialized_set.size() > static_cast<std::size_t>(INT32_MAX) ||
      !set.ParseFromArray(serialized_set.data(), static_cast<int>(serialized_set.size()))) {
    throw SoftError("not a serialized FileDescriptorSet");
  }
  // Everything up to the swap works on this copy, so a throw leaves the members untouched.
  FileMap next = files_;
  std::set<std::string> seen;
  for (const gp::FileDescriptorProto& file : set.file()) {
    if (file.name().empty()) throw SoftError("descriptor set holds a file without a name");
    if (!seen.insert(file.name()).second) throw SoftError("descriptor set holds " + file.name() + " twice");
    next[file.name()] = file;
  }
  auto pool = Build(next);
  factory_.reset();
  pool_ = std::move(pool);
  files_ = std::move(next);
  factory_ = std::make_unique<gp::DynamicMessageFactory>(pool_.get());
}

void PbDescriptors::Clear() {
  factory_.reset();
  pool_.reset();
  files_.clear();
}

const gp::Descriptor* PbDescriptors::FindMessage(std::string_view name) const {
  return pool_ ? pool_->FindMessageTypeByName(StripDot(name)) : nullptr;
}

const gp::EnumDescriptor* PbDescriptors::FindEnum(std::string_view name) const {
  return pool_ ? pool_->FindEnumTypeByName(StripDot(name)) : nullptr;
}

// The type must come from the current pool, so a load has to have succeeded first. The caller owns
// the message, but it must not outlive the factory, which holds its type data.
std::unique_ptr<gp::Message> PbDescriptors::NewMessage(const gp::Descriptor* type) {
  return std::unique_ptr<gp::Message>(factory_->GetPrototype(type)->New());
}

}  // namespace zt::lua::builtins
