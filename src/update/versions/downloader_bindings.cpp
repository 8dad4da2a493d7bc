/*
 * Publishes the download machinery to Lua under Zentharo. Scripts hold file entries through shared
 * pointers while Downloader works on plain FileVersion values, so the constructor, the Files
 * setter and AddTask check for nil and then pass on the pointed-to entry. Script callbacks are
 * wrapped in C++ lambdas before the downloader gets them. Start relies on shared state: the boot
 * component must be reachable through Hooks() when a script calls it.
 */
#include "update/versions/downloader_bindings.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lua/kit.hpp"
#include "platform/engine/component.hpp"
#include "update/hooks.hpp"
#include "update/versions/downloader.hpp"
#include "update/versions/file_version_list.hpp"

namespace zt::lua {

// Downloader.Files is a read-only live list: each element reads as a copy of its entry (files are
// queued through AddTask, which checks their names, or by assigning a whole list).
template <>
struct LiveList<std::vector<update::FileVersion>> {
  using Value = std::shared_ptr<update::FileVersion>;
  static std::size_t Size(const std::vector<update::FileVersion>& c) { return c.size(); }
  // Each read allocates a new object, so a script that sets Priority on an element changes its own
  // copy and d.Files stays as it was. The index is not checked here: i must be below Size(c).
  static Value At(const std::vector<update::FileVersion>& c, std::size_t i) {
    return std::make_shared<update::FileVersion>(c[i]);
  }
};

}  // namespace zt::lua

namespace zt::update {
namespace {

using FilePtr = std::shared_ptr<FileVersion>;

// Builds the whole result before returning, so when the Files setter meets a nil entry the
// exception leaves the old d.Files in place.
std::vector<FileVersion> Copies(const std::vector<FilePtr>& files) {
  std::vector<FileVersion> copies;
  for (const auto& f : files) {
    if (!f) throw std::invalid_argument("Downloader: nil in the file list");
    copies.push_back(*f);
  }
  return copies;
}

}  // namespace

void RegisterDownloaderBindings(lua_State* L) {
  lua::ClassBinder<FileVersion>(L, "Zentharo", "FileVersion")
      .Constructor<>()
      .Property("Name", &FileVersion::Name)
      .Property("Url", &FileVersion::Url)
      .Property("MD5", &FileVersion::MD5)
      .Property("Size", &FileVersion::Size)
      .Property("Priority", &FileVersion::Priority);

  using D = Downloader;
  lua::ClassBinder<D>(L, "Zentharo", "Downloader")
      // New(maxDownload, writePrefix) or New(maxDownload, files, progress, writePrefix).
      .Static("New",
              [](std::int32_t maxDownload, lua::Ref filesOrPrefix,
                 std::optional<std::function<void(std::shared_ptr<D>)>> progress,
                 std::optional<std::string> writePrefix) {
                // The Lua type of the second argument picks the form. A string selects the short
                // one, where progress and writePrefix are not looked at; otherwise it has to be
                // nil or a list of entries.
                if (filesOrPrefix.Type() == LUA_TSTRING)
                  return std::make_shared<D>(maxDownload, filesOrPrefix.As<std::string>());
                std::optional<std::vector<FilePtr>> files;
                if (!filesOrPrefix.IsNil()) files = filesOrPrefix.As<std::vector<FilePtr>>();
                D::ProgressCallback callback;
                if (progress && *progress) {
                  // fn is captured by value because progress ends with this call while the
                  // callback lives on. shared_from_this needs a D owned by a shared_ptr, which
                  // make_shared below provides.
                  auto fn = *progress;
                  callback = [fn](D& d) { fn(d.shared_from_this()); };
                }
                return std::make_shared<D>(maxDownload, files ? Copies(*files) : std::vector<FileVersion>{},
                                           std::move(callback), writePrefix.value_or(std::string()));
              })
      .Property("MaxDownload", &D::MaxDownload)
      .Property("WritePrefix", &D::WritePrefix)
      .Property("TotalCount", &D::TotalCount)
      .Property("FinishedCount", &D::FinishedCount)
      .Property("TotalSize", &D::TotalSize)
      .Property("FinishedSize", &D::FinishedSize)
      .Property(
          "Files",
          [](lua_State* L, const D&) {
            return lua::Live<std::vector<FileVersion>>::Through<D>(
                L, 1, [](const D& d) -> const auto& { return d.Files; }, "Downloader.Files", false);
          },
          [](D& d, std::vector<FilePtr> files) { d.Files = Copies(files); })
      .Method("OnFileDowloaded",
              [](D& d, std::function<void(std::string)> fn) {
                d.OnFileDowloaded([fn](const std::string& name) { fn(name); });
              })
      .Method("OnFileProgress",
              [](D& d, std::function<void(std::string, double)> fn) {
                d.OnFileProgress([fn](const std::string& name, double p) { fn(name, p); });
              })
      .Method("AddTask",
              [](D& d, FilePtr file) {
                if (!file) throw std::invalid_argument("Downloader.AddTask: nil file");
                d.AddTask(*file);
              })
      .Method("SetMaxDownload", &D::SetMaxDownload)
      .Method("Start", [](D& d, bool isDaemon) {
        // The hook may be unset or return null; both raise here, before d.Start is called, so a
        // failed call begins no downloads.
        platform::Component* host = Hooks().bootComponent ? Hooks().bootComponent() : nullptr;
        if (host == nullptr) throw std::runtime_error("Downloader.Start: no boot component");
        host->StartRoutine(d.Start(isDaemon));
      });

  lua::ClassBinder<DownloadTask>(L, "Zentharo", "DownloadTask")
      .Constant("TempSuffix", DownloadTask::TempSuffix)
      .Static("WriteFile", [](const std::string& writeTo, const std::vector<std::uint8_t>& data,
                              const std::string& md5) { return DownloadTask::WriteFile(writeTo, data, md5); })
      .Static("CheckFile", &DownloadTask::CheckFile);

  // No C++ type stands behind this table. The three functions read GameVersion anew on each call,
  // so their results follow a later change of the remote or local version.
  lua::ClassBinder<void>(L, "Zentharo", "GameVersion")
      .Static("VersionHostUrl", &VersionHostUrl)
      .Static("VersionListUrl", &VersionListUrl)
      .Static("DynamicResVersion", &DynamicResVersion);
}

}  // namespace zt::update
