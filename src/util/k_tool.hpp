#pragma once
// The framework's static tool class: small number, bit and text rules for native code. Not bound
// to Lua. Main thread only.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/game_object.hpp"
#include "platform/engine/random.hpp"
#include "platform/render/shader.hpp"
#include "util/bytes.hpp"
#include "util/ip_host_entry.hpp"
#include "util/type_registry.hpp"

namespace zt::util {

// A range read from a text such as "1.5~3".
struct FromToNumber {
  float From = 0;
  float To = 0;
};

class KTool {
 public:
  // The smallest power of two not below `num`, computed in single precision as the engine does
  // (so 2097153 gives 2097152). 0 gives 0; a result outside 32 bits, or none, gives -2147483648.
  static std::int32_t GetNearestPower2(std::int32_t num);
  // A power of two from 1 to 2^30.
  static bool CheckPow2(std::int32_t num);
  static std::int32_t GetGCD(std::int32_t a, std::int32_t b);
  // One step from `from` toward `to`.
  static std::int32_t IntLerp(std::int32_t from, std::int32_t to);
  static std::uint32_t MakeDword(std::uint16_t high, std::uint16_t low);
  static std::uint16_t LoWord(std::uint32_t low);
  static std::uint16_t HiWord(std::uint32_t high);
  static std::uint64_t MakeLong(std::uint32_t high, std::uint32_t low);
  static std::uint32_t HiInt(std::uint64_t l);
  static std::uint32_t LowInt(std::uint64_t l);
  // In 0 (included) to 360 (excluded).
  static float GetNormalizedAngle(float anyAngle);

  // `num` with the pattern "##" + sp + "###": "," groups thousands; 0 gives "".
  static std::string NumberFormatTo3(std::int64_t num, std::string_view sp);
  // Large numbers in Chinese units: 100000001 gives "1亿", 10001 "1万", 10000 "10000".
  static std::string HumanizeNumber(std::int64_t number);
  // Days, hours, minutes and seconds, each part that is not 0: 3725 gives "1小时2分钟5秒".
  static std::string HumanizeTimeString(std::int64_t seconds);

  // Range texts: two numbers joined by "-" or "~" (a number reads as ToFloat: empty gives 0).
  // Whether a part of the text between `sp`s is `testValue`; false for a missing or empty text.
  static bool IsContains(std::optional<std::string_view> numberStr, std::string_view testValue, char sp);
  // Split at "~": one part equals testNumber, or first <= testNumber <= second. False for a missing
  // or empty text.
  static bool IsBetweenWave(std::optional<std::string_view> waveNumberStr, float testNumber);
  // The trimmed non-empty parts between "~" and "-": From the first, To the second, 0 when missing.
  static FromToNumber ParseMinMaxNumber(std::optional<std::string_view> str);

  // Random draws, all from the engine's generator. A missing or empty text gives 0; one part
  // between "-" and "~" the number itself; two or more a float between the first two, both
  // included.
  static float GetWaveRandomNumber(std::optional<std::string_view> waveNumberStr);
  // GetWaveRandomNumber rounded half to even; out of 32 bits gives -2147483648.
  static std::int32_t GetWaveRandomNumberInt(std::optional<std::string_view> waveNumberStr);
  // A float from 0 to 100 at most chancePercent.
  static bool Probability(float chancePercent);
  // An integer from 1 to 100 at most chancePercent.
  static bool Probability(std::uint8_t chancePercent);
  // An element at a random index; an empty list raises std::out_of_range.
  template <class T>
  static const T& GetRandomItemFromList(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("GetRandomItemFromList: the list is empty");
    return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(list.size())))];
  }

  // Time. A date-time is its UTC ticks (100 ns) from 0001-01-01, as Util's clock counts; "now"
  // is Util's UTC clock.
  static std::int32_t GetUtcDay();
  // The minutes part (0 to 59) of now - origin, not the total minutes.
  static std::int32_t GetDeltaMinutes(std::int64_t originTicks);
  // The hours part (0 to 23) of now - origin.
  static std::int32_t GetDeltaHours(std::int64_t originTicks);
  // The whole days of now - origin.
  static std::int32_t GetDeltaDay(std::int64_t originTicks);
  // The epoch plus the time plus `zone` hours, as ticks.
  static std::int64_t GetDateTimeByUtcMilliseconds(std::int64_t utcTime, std::int32_t zone);
  static std::int64_t GetDateTimeByUtcSeconds(std::int64_t unixTimeStamp, std::int32_t zone);
  // From the epoch to now or to a date, with the fraction kept.
  static double GetUtcMilliseconds();
  static double GetUtcMilliseconds(std::int64_t dateTicks);
  static double GetUtcSeconds();
  static double GetUtcSeconds(std::int64_t dateTicks);

  // Scene objects (their transforms).
  // Local position 0, rotation identity, scale 1.
  static void ResetLocalTransform(platform::GameObject& t);
  // Local position 0; the local rotation unless `selfRotation`, the local scale unless `selfScale`.
  static void ResetTransform(platform::GameObject& transform, bool selfRotation, bool selfScale);
  // Below `parent` keeping the world placement, then ResetTransform(child, selfRotation, selfScale).
  static void SetChild(platform::GameObject& child, platform::GameObject& parent, bool selfRotation = false,
                       bool selfScale = false);
  // Every child, first to last: in the editor outside play mode destroyed at once, otherwise marked
  // for destruction at the end of the frame and moved to the root.
  static void DestroyGameObjectChildren(platform::GameObject& go);
  // Local position, rotation and scale.
  static void CopyTransformToTarget(const platform::GameObject& sourceTrans,
                                    platform::GameObject& targetTrans);
  // The object's layer and every descendant's.
  static void SetLayer(platform::GameObject& go, int layer);

  // The first object named `name` below `parent`, depth first: each child before its subtree.
  static platform::Handle<platform::GameObject> DFSFindObject(const platform::GameObject& parent,
                                                              std::string_view name);
  // DFSFindObject; a miss logs "Find GemeObject Error: " + name when isLog.
  static platform::Handle<platform::GameObject> GetGameObject(std::string_view name,
                                                              const platform::GameObject& findTrans,
                                                              bool isLog);
  // The T of the descendant at the path `uri`; none without findTrans. A path that finds nothing
  // logs "Get Child Error: " + uri when isLog.
  template <class T>
  static platform::Handle<T> GetChildComponent(const platform::GameObject* findTrans, std::string_view uri,
                                               bool isLog) {
    if (findTrans == nullptr) return {};
    const auto child = FindChildOrLog(*findTrans, uri, isLog);
    return child ? child->template GetComponent<T>() : platform::Handle<T>();
  }
  template <class T>
  static platform::Handle<T> GetChildComponent(std::string_view uri, const platform::GameObject* findTrans,
                                               bool isLog) {
    return GetChildComponent<T>(findTrans, uri, isLog);
  }
  // The shader of that name, cached for the process; the first request for a missing name logs
  // "缺少Shader：{0}  ， 检查Graphics Settings的预置shader", later ones answer null quietly.
  static std::shared_ptr<const platform::Shader> FindShader(std::string_view shaderName);
  // Each child in order (its own children first), then `parent`: the shared material of the
  // renderer beside a particle system takes `renderQueue`.
  static void SetParticleSystemRenderQueue(const platform::GameObject& parent, int renderQueue);
  // The object and every descendant marked static, breadth first.
  static void SetStaticRecursively(platform::GameObject& obj);
  // For every box and sphere collider on the object or its active descendants: centre z becomes
  // z - (centre z + the collider object's world z).
  static void AdjustCollidersCenterZ(platform::GameObject& gameObj, float z);
  // Every particle system on the object or below (inactive ones too): start size, speed and
  // rotation and its object's local scale times `scale`. With none, the object's local scale
  // becomes (scale, scale, 1).
  static void ScaleParticleSystem(platform::GameObject& gameObj, float scale);

  // "/" + the object's name, then "/" + each ancestor's up to the root: "/C/B/A".
  static std::string GetRootPathName(const platform::GameObject& transform);
  // Creates, writes and deletes a probe file of a random new name in the folder; any failure
  // answers false, nothing raises.
  static bool HasWriteAccessToFolder(const std::string& folderPath);

  // Texts. Patterns are PCRE2 with UTF and Unicode properties; casing changes ASCII letters only.
  // Whether the whole text matches "^\d*$" (a final line feed allowed); a missing or empty text
  // logs the warning "传入的值为空！请检查" and answers false.
  static bool IsNumber(std::optional<std::string_view> str);
  // The first character upper case, the rest lower case.
  static std::string ToTitleCase(std::string_view word);
  // The first character lower case, and each "[a-z][A-Z]" as the two lower case joined by "_":
  // "HelloWorldAgain" gives "hello_world_again".
  static std::string ToSentenceCase(std::string_view str);
  // The pattern applied once: none without capture groups, else one slot per group, filled in
  // order up to the first empty group (a failed match leaves all empty). A bad pattern raises.
  static std::optional<std::vector<std::string>> Match(std::string_view find, std::string_view pattern);
  // Each "{n}" with n below the argument count becomes argument n; others stay. Arguments are not
  // searched again. An unreadable n is logged and the text replaced so far is returned.
  static std::string FormatArgs(std::string_view source, std::optional<std::span<const std::string>> args);
  static std::string Format(std::string_view source, std::optional<std::span<const std::string>> args) {
    return FormatArgs(source, args);
  }

  // Geometry. Point i of n (1 to n) sits at offset k(i): for 4 points -1.5, -0.5, 1.5, 0.5; for 5
  // points -1, -2, 0, 1, 2. A negative count raises.
  // A fan on the circle of radius nRadius around the anchor: startDirection turned k(i) * fAngle
  // degrees about the forward axis.
  static std::vector<glm::vec3> GetSmartNpcPoints(glm::vec3 startDirection, std::int32_t nNum,
                                                  glm::vec3 pAnchorPos, float fAngle, float nRadius);
  // A row across startDirection (turned 90 degrees about forward), meterInterval apart.
  static std::vector<glm::vec3> GetParallelPoints(glm::vec3 startPos, glm::vec3 startDirection,
                                                  std::int32_t nNum, float meterInterval);
  // The crossing of the two infinite lines in the x-y plane; parallel lines give false and (0, 0).
  static bool LineIntersectionPoint(glm::vec2& intersectPoint, glm::vec3 ps1, glm::vec3 pe1, glm::vec3 ps2,
                                    glm::vec3 pe2);
  // (a cos t, b sin t) for the angle t in degrees.
  static glm::vec2 GetRelativePositionOfEllipse(float 长半轴即目标距离, float 短半轴, float angle);
  // The z Euler angle, 0 to 360, of the shortest rotation turning `from` into `to`.
  static float Angle(glm::vec3 from, glm::vec3 to);

  // Types by qualified name from the type registry: the default module first, then every module in
  // load order; none when no module has it.
  static const RegisteredType* FindType(std::string_view qualifiedTypeName);
  // The value named `e` of the registered enumeration T; an unknown name raises.
  template <class T>
  requires std::is_enum_v<T>
  static T ToEnum(std::string_view e) { return TypeRegistry::EnumValue<T>(e); }

  // Hashes, as 32 upper-case hexadecimal digits.
  // The rest of the stream; a failed read raises.
  static std::string MD5_Stream(std::istream& stream);
  // The file's digest, or the error's text when it cannot be read: not a digest then, so never
  // use it to verify anything.
  static std::string MD5_File(const std::string& filePath);
  // The 16-byte digest of the text's UTF-16 little-endian bytes.
  static Bytes MD5_bytes(std::string_view str);
  static std::string MD5_16bit(std::string_view str);

  // Network.
  // Whether the engine reports the network as reachable through a local-area network.
  static bool IsWifi();
  // The entry's first IPv4 address, or none.
  static std::optional<asio::ip::address> GetIpAddressFromIpHostEntry(const IpHostEntry& ipHostEntry);
  // A literal address is answered at once on this thread. A name is resolved on a worker thread
  // of its own, which then calls `callback` with the first address (none for an empty answer, or
  // a failure, which is written to the console): the callback must not touch main-thread state.
  static void GetIpAddress(const std::string& host,
                           std::function<void(std::optional<asio::ip::address>)> callback);

  // Backslashes become "/", then "//" becomes "/", then "///" too, trimming after each of the two.
  static std::string FormatToAssetUrl(std::string_view filePath);

 private:
  static platform::Handle<platform::GameObject> FindChildOrLog(const platform::GameObject& findTrans,
                                                               std::string_view uri, bool isLog);
};

}  // namespace zt::util
