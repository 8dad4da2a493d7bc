#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "debuglib/utility/compression.hpp"
#include "debuglib/utility/json.hpp"
#include "expect_zt_exception.hpp"

namespace zt::debuglib::Utility {
namespace {

// Reverses bytes; fails with the kind of exception it is told to.
class ReversingHelper : public ICompressionHelper {
 public:
  // Walks the range from its end: offset 1 and length 2 of {1, 2, 3, 4} write 3, 2. The output is
  // written even when the answer is false.
  bool Compress(const Bytes& bytes, int offset, int length, std::ostream& out) override {
    Raise();
    for (int i = offset + length - 1; i >= offset; --i) out.put(static_cast<char>(bytes[i]));
    return answer;
  }
  bool Compress(std::istream& in, std::ostream& out) override {
    Raise();
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    out << std::string(text.rbegin(), text.rend());
    return answer;
  }
  // Reversing twice restores the input, so one routine serves both directions.
  bool Decompress(const Bytes& bytes, int offset, int length, std::ostream& out) override {
    return Compress(bytes, offset, length, out);
  }
  bool Decompress(std::istream& in, std::ostream& out) override { return Compress(in, out); }

  // Called before anything is written, so a failing helper leaves the target untouched.
  void Raise() const {
    if (fail == Fail::Runtime) throw std::runtime_error("broken");
    if (fail == Fail::Own) throw ZTException("own");
  }
  enum class Fail { None, Runtime, Own } fail = Fail::None;
  bool answer = true;
};

class UtilityHelperTest : public ::testing::Test {
 protected:
  // The front ends keep a pointer to the helper inside this fixture, so it must be cleared before
  // the fixture is destroyed.
  void TearDown() override {
    Compression::SetCompressionHelper(nullptr);
    Json::SetJsonHelper(nullptr);
  }
  ReversingHelper helper;
};

TEST_F(UtilityHelperTest, CompressionChecksHelperSourceRangeAndTargetInThatOrder) {
  const Bytes bytes{1, 2, 3};
  std::ostringstream out;
  // Most calls here are wrong in several ways at once, and the message tells which check comes
  // first. The casts choose between the byte and the stream overload.
  ExpectZTException([] { Compression::Compress(static_cast<const Bytes*>(nullptr), -1, -1, nullptr); },
                    "Compressed helper is invalid.");
  ExpectZTException([] { Compression::Decompress(static_cast<std::istream*>(nullptr)); },
                    "Compressed helper is invalid.");
  Compression::SetCompressionHelper(&helper);
  ExpectZTException([] { Compression::Compress(static_cast<const Bytes*>(nullptr), -1, -1, nullptr); },
                    "Bytes is invalid.");
  ExpectZTException([] { Compression::Compress(static_cast<std::istream*>(nullptr), nullptr); },
                    "Stream is invalid.");
  // 2 + 2 passes the end of 3 bytes; the missing target is not reported until the range is right.
  ExpectZTException([&] { Compression::Compress(&bytes, 2, 2, nullptr); }, "Offset or length is invalid.");
  ExpectZTException([&] { Compression::Compress(&bytes, 0, 3, nullptr); }, "Compressed stream is invalid.");
  ExpectZTException([&] { Compression::Decompress(&bytes, nullptr); }, "Decompressed stream is invalid.");
}

TEST_F(UtilityHelperTest, CompressionHandsTheHelpersOutputBack) {
  Compression::SetCompressionHelper(&helper);
  const Bytes bytes{1, 2, 3, 4};
  EXPECT_EQ(Compression::Compress(&bytes, 1, 2), (Bytes{3, 2}));
  std::istringstream in("abc");
  EXPECT_EQ(Compression::Decompress(&in), (Bytes{'c', 'b', 'a'}));
  std::ostringstream out;
  EXPECT_TRUE(Compression::Compress(&bytes, &out));
  EXPECT_EQ(out.str(), std::string("\x04\x03\x02\x01", 4));
  helper.answer = false;
  // A false answer from the helper gives an empty result, although bytes were written.
  EXPECT_FALSE(Compression::Compress(&bytes).has_value());
}

TEST_F(UtilityHelperTest, HelperFailuresAreWrappedWithTheirCauseUnlessAlreadyOurs) {
  Compression::SetCompressionHelper(&helper);
  const Bytes bytes{1};
  helper.fail = ReversingHelper::Fail::Runtime;
  // Caught by hand because the test also needs the exception object, to rethrow the original error
  // it carries.
  try {
    Compression::Decompress(&bytes);
    ADD_FAILURE() << "no failure";
  } catch (const ZTException& e) {
    EXPECT_STREQ(e.what(), "Can not decompress with exception 'broken'.");
    EXPECT_THROW(e.RethrowInner(), std::runtime_error);
  }
  ExpectZTException([&] { Compression::Compress(&bytes); }, "Can not compress with exception 'broken'.");
  // An exception that already has the library's type passes through with its message unchanged.
  helper.fail = ReversingHelper::Fail::Own;
  ExpectZTException([&] { Compression::Compress(&bytes); }, "own");
}

class FailingJson : public IJsonHelper {
 public:
  std::string ToJson(const std::any&) override { throw std::runtime_error("no json"); }
  // Answers for int with the length of the text, so a result can be traced to the input: "1234"
  // gives 4. The cast matters, as the std::any must hold exactly an int to be read back as one.
  std::any ToObject(const Type& type, const std::string& json) override {
    if (&type == &Type::Of<int>()) return static_cast<int>(json.size());
    throw std::runtime_error("no object");
  }
};

TEST_F(UtilityHelperTest, JsonGoesThroughTheHelperAndWrapsItsFailures) {
  // No helper is installed yet, so this fails before any conversion is tried.
  ExpectZTException([] { Json::ToJson(1); }, "JSON helper is invalid.");
  FailingJson json;
  Json::SetJsonHelper(&json);
  EXPECT_EQ(Json::ToObject<int>("1234"), 4);
  ExpectZTException([] { Json::ToObject(nullptr, "{}"); }, "Object type is invalid.");
  ExpectZTException([] { Json::ToJson(1); }, "Can not convert to JSON with exception 'no json'.");
  ExpectZTException([] { Json::ToObject(&Type::Of<double>(), "{}"); },
                    "Can not convert to object with exception 'no object'.");
}

}  // namespace
}  // namespace zt::debuglib::Utility
