/*
 * Tests the bridge that lets C++ code call simulated Java classes. A test declares methods, fields
 * or constructors on a stub, calls them through a class or object handle, and checks the reply,
 * the error raised or the trace text. The C++ types of the arguments and of the requested result
 * form a Java signature, and that signature together with the name picks the handler. The class
 * registry and the trace are shared state, so the fixture clears them around each test and
 * registers one fresh stub that the tests fill in.
 */
#include <gtest/gtest.h>

#include "platform/core/call_trace.hpp"
#include "platform/java/java_stub_class.hpp"

namespace zt::platform {
namespace {

constexpr const char* kClass = "com.example.Bridge";

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Java().Reset();
    Trace().Clear();
    // Registers an empty class. Until a test declares members or calls AnswerAll, method calls on
    // it fail as undeclared.
    stub = Java().Stub(kClass);
  }
  void TearDown() override { Java().Reset(); }

  std::vector<std::string> JavaTrace() const { return Trace().Texts("java"); }

  std::shared_ptr<JavaStubClass> stub;
};

TEST_F(JavaBridgeTest, ArgumentsKeepTheirTypesInSignatureAndTrace) {
  // Accepts undeclared methods, so the calls below succeed and the test can look at nothing but
  // how they are recorded.
  stub->AnswerAll();
  JavaClass cls(kClass);
  JavaObject object = Java().MakeObject("com.example.Thing");
  std::optional<std::string> missing;

  // Literal, string and string_view all become a Java String. The null constant and the empty
  // optional do too, so a missing text changes the traced value but not the signature.
  cls.CallStatic("texts", "a", std::string("b\"q"), std::string_view("c"), kJavaNullString, missing);
  // The suffixes in the trace keep number types apart: 3000L is a long, 1.5f a float, and 2.0 a
  // double.
  cls.CallStatic("numbers", true, std::int32_t{-7}, std::int64_t{3000}, 1.5f, 2.0, 0.25);
  // An object adds its own class to the signature, but a null handle has no class and counts as
  // Object. Long arrays are traced with their contents, byte arrays just by length.
  cls.CallStatic("refs", object, JavaObject(), std::vector<std::int64_t>{1, 2},
                 std::vector<std::uint8_t>{9, 9, 9});
  cls.CallStatic("none");

  EXPECT_EQ(JavaTrace(),
            (std::vector<std::string>{
                "java:static com.example.Bridge.texts(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                "Ljava/lang/String;Ljava/lang/String;)V(\"a\", \"b\\\"q\", \"c\", null, null)",
                "java:static com.example.Bridge.numbers(ZIJFDD)V(true, -7, 3000L, 1.5f, 2.0, 0.25)",
                "java:static com.example.Bridge.refs(Lcom/example/Thing;Ljava/lang/Object;[J[B)V"
                "(<com.example.Thing>, null, long[]{1, 2}, byte[3])",
                "java:static com.example.Bridge.none()V",
            }));
}

TEST_F(JavaBridgeTest, OverloadsResolveByArgumentTypes) {
  std::vector<std::string> reached;
  // Builds a handler that records which overload ran. The label is captured by value, because the
  // parameter is gone by the time the handler is called.
  auto note = [&](std::string what) {
    return [&reached, what](const JavaCall& call) {
      reached.push_back(what + ":" + call.Text(0));
      return JavaValue{};
    };
  };
  stub->Method("trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", note("three"))
      .Method("trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V", note("two"))
      .Method("share", "(ILjava/lang/String;Ljava/lang/String;)V", note("int-first"))
      .Method("share", "(Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;)V", note("text-first"));
  JavaObject object = Java().MakeObject(kClass);

  object.Call("trackEvent", "e", "k", "v");
  object.Call("trackEvent", "e2", "{}");
  // Both share overloads are declared, but text followed by an int fits just the second one, so
  // argument order alone decides.
  object.Call("share", "fb", 2, "p", "t");

  EXPECT_EQ(reached, (std::vector<std::string>{"three:e", "two:e2", "text-first:fb"}));
  // An int where the method takes a text is another method, which does not exist.
  try {
    // The count matches the two-argument overload, but the signature becomes
    // (Ljava/lang/String;I)V. The bridge must not turn 1 into "1" to make it fit.
    object.Call("trackEvent", "e", 1);
    FAIL() << "expected a Java error";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaType(), "java.lang.NoSuchMethodError");
    EXPECT_EQ(e.ClassName(), kClass);
    EXPECT_EQ(e.Member(), "trackEvent");
    EXPECT_NE(std::string(e.what()).find("trackEvent(Ljava/lang/String;I)V"), std::string::npos) << e.what();
  }
}

TEST_F(JavaBridgeTest, ResultTypeIsPartOfTheSignature) {
  stub->Method("flag", "()Z", JavaStubClass::Returns(true))
      .Method("count", "()I", JavaStubClass::Returns(std::int32_t{42}))
      .Method("stamp", "()J", JavaStubClass::Returns(std::int64_t{1} << 40))
      .Method("name", "()Ljava/lang/String;", JavaStubClass::Returns(std::optional<std::string>("zed")))
      .Method("nothing", "()Ljava/lang/String;", JavaStubClass::Returns(std::optional<std::string>()))
      .Method("data", "()[B", JavaStubClass::Returns(std::vector<std::uint8_t>{1, 2}))
      .Method("child", "()Ljava/lang/Object;",
              JavaStubClass::Returns(Java().MakeObject("com.example.Child")));
  JavaObject object = Java().MakeObject(kClass);

  EXPECT_TRUE(object.Call<bool>("flag"));
  EXPECT_EQ(object.Call<std::int32_t>("count"), 42);
  // 1 << 40 is 1099511627776, too large for 32 bits, so a reply cut to an int on the way would be
  // noticed.
  EXPECT_EQ(object.Call<std::int64_t>("stamp"), std::int64_t{1} << 40);
  EXPECT_EQ(object.Call<std::string>("name"), "zed");
  // The same null reply reads in two ways: a plain string turns it into empty text, while an
  // optional keeps null apart from empty.
  EXPECT_EQ(object.Call<std::string>("nothing"), "");
  EXPECT_EQ(object.Call<std::optional<std::string>>("nothing"), std::nullopt);
  EXPECT_EQ(object.Call<std::vector<std::uint8_t>>("data"), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(object.Call<JavaObject>("child").ClassName(), "com.example.Child");

  EXPECT_THROW(object.Call<std::string>("flag"), JavaException);  // ()Ljava/lang/String; is not declared
  // Call without a type argument asks for a void result, so it looks for count()V and does not
  // discard the declared int.
  EXPECT_THROW(object.Call("count"), JavaException);              // nor ()V
}

TEST_F(JavaBridgeTest, LookupFailuresRaiseJavaErrors) {
  stub->Static("only", "()V").StaticField("LEVEL", std::int32_t{3});
  JavaClass cls(kClass);
  JavaObject object = Java().MakeObject(kClass);

  // Each faulty access is wrapped in a function, so that it runs inside the try block below and
  // not while the table is built.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* javaType;
  };
  const Case cases[] = {
      {"missing class", [] { JavaClass("com.example.Missing"); }, "java.lang.ClassNotFoundException"},
      {"missing method", [&] { cls.CallStatic("absent"); }, "java.lang.NoSuchMethodError"},
      {"static called on an instance", [&] { object.Call("only"); }, "java.lang.NoSuchMethodError"},
      {"field of another type", [&] { cls.GetStatic<std::int64_t>("LEVEL"); }, "java.lang.NoSuchFieldError"},
      {"missing field", [&] { cls.GetStatic<std::int32_t>("OTHER"); }, "java.lang.NoSuchFieldError"},
      {"call on null", [] { JavaObject().Call("only"); }, "java.lang.NullPointerException"},
      {"object of an unknown class", [] { Java().MakeObject("com.example.Gone").Call("x"); },
       "java.lang.ClassNotFoundException"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": no Java error";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaType(), c.javaType) << c.name << ": " << e.what();
    }
  }
  // The same field is still readable with its declared type, so the long read above failed over
  // the type and not the name.
  EXPECT_EQ(cls.GetStatic<std::int32_t>("LEVEL"), 3);
}

TEST_F(JavaBridgeTest, HandlerFaultsReachTheCaller) {
  stub->Static("fails", "()V",
               [](const JavaCall& call) -> JavaValue {
                 // The class and member come from the call itself, and the error must pass through
                 // the bridge unchanged. Type, class, member and message then make up the text
                 // compared below.
                 throw JavaException("java.lang.IllegalStateException", call.class_name, call.member,
                                     "not ready");
               })
      .Static("lies", "()Z", JavaStubClass::Returns(std::int32_t{1}));
  JavaClass cls(kClass);

  try {
    cls.CallStatic("fails");
    FAIL() << "expected a Java error";
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(), "java.lang.IllegalStateException in com.example.Bridge.fails: not ready");
  }
  try {
    // Lookup succeeds, since a boolean method is declared, but its handler answers with an int.
    // The mismatch shows only in the reply, so it is a cast error and not a missing method.
    cls.CallStatic<bool>("lies");
    FAIL() << "expected a Java error";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaType(), "java.lang.ClassCastException");
  }
  // Failed calls are still in the trace, in the order they were made.
  EXPECT_EQ(JavaTrace(), (std::vector<std::string>{"java:static com.example.Bridge.fails()V",
                                                   "java:static com.example.Bridge.lies()Z"}));
}

TEST_F(JavaBridgeTest, SecretsAreMaskedInTheTraceOnly) {
  std::vector<std::string> received;
  auto keep = [&](const JavaCall& call) {
    // Handlers get the real values, so this list shows whether masking ever touches what Java
    // receives.
    for (std::size_t i = 0; i < call.args.size(); ++i) received.push_back(call.Text(i));
    return JavaValue{};
  };
  stub->Method("login", "(Ljava/lang/String;Ljava/lang/String;)V", keep)
      .Method("setKey", "(Ljava/lang/String;)V", keep);
  // Argument positions count from 0, so 1 marks the password and leaves the mail address visible.
  Java().MarkSecret(kClass, "login", 1);
  JavaObject object = Java().MakeObject(kClass);

  object.Call("login", "mail@example.org", "hunter2");
  // Marks the value at the call itself, with no entry for setKey in the registry. It still counts
  // as a String when the method is looked up.
  object.Call("setKey", JavaSecret{"k-123"});

  EXPECT_EQ(received, (std::vector<std::string>{"mail@example.org", "hunter2", "k-123"}));
  EXPECT_EQ(
      JavaTrace(),
      (std::vector<std::string>{
          "java:com.example.Bridge.login(Ljava/lang/String;Ljava/lang/String;)V(\"mail@example.org\", ***)",
          "java:com.example.Bridge.setKey(Ljava/lang/String;)V(***)"}));
  EXPECT_EQ(Trace().Dump().find("hunter2"), std::string::npos);
  EXPECT_EQ(Trace().Dump().find("k-123"), std::string::npos);
}

TEST_F(JavaBridgeTest, ConstructorsAndInstanceFields) {
  Java().Stub("com.example.Action")->Constructor("()V").Field("title", std::optional<std::string>("t"));

  JavaObject first = JavaObject::New("com.example.Action");
  JavaObject second = JavaObject::New("com.example.Action");

  EXPECT_EQ(first.ClassName(), "com.example.Action");
  // Equality means the same Java object, so two instances of one class with equal fields differ.
  EXPECT_FALSE(first == second);
  EXPECT_EQ(first.Get<std::string>("title"), "t");
  // Just the constructor without arguments is declared; an int argument asks for (I)V.
  EXPECT_THROW(JavaObject::New("com.example.Action", 1), JavaException);
  EXPECT_EQ(JavaTrace()[0], "java:com.example.Action.<init>()V");
  // Indexes 0 and 1 are the two constructor calls, so the field read at 2 also shows that
  // ClassName and the comparison are not traced.
  EXPECT_EQ(JavaTrace()[2], "java:com.example.Action.title:Ljava/lang/String;");
}

TEST_F(JavaBridgeTest, AnswerAllUsesConfigurableDefaults) {
  // Defaults are set by result type and serve any method name. Types left alone keep neutral
  // values, here 0 for an int and null for an object.
  stub->AnswerAll()
      .Default(JavaType::Boolean, true)
      .Default(JavaType::String, std::optional<std::string>("x"));
  JavaObject object = Java().MakeObject(kClass);

  EXPECT_TRUE(object.Call<bool>("anything", 1));
  EXPECT_EQ(object.Call<std::string>("text"), "x");
  EXPECT_EQ(object.Call<std::int32_t>("number"), 0);
  EXPECT_TRUE(object.Call<JavaObject>("child").IsNull());
}

TEST_F(JavaBridgeTest, ReplacedHandlerAnswersHeldHandles) {
  stub->Static("version", "()I", JavaStubClass::Returns(std::int32_t{1}));
  JavaClass held(kClass);
  // Declares the same name and signature again, after the handle was made. The handle must use the
  // new handler, so it cannot keep the one it found first.
  Java().Stub(kClass)->Static("version", "()I", JavaStubClass::Returns(std::int32_t{2}));

  EXPECT_EQ(held.CallStatic<std::int32_t>("version"), 2);
  Java().Unregister(kClass);
  // The fixture still owns a pointer to the stub, yet the call fails: what counts is that the
  // class is registered, not that the stub is alive.
  EXPECT_THROW(held.CallStatic<std::int32_t>("version"), JavaException);
}

}  // namespace
}  // namespace zt::platform
