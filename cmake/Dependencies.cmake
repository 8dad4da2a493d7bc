# Every outside library is a Debian package (scripts/install-deps); none is vendored.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(EXPAT REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

# lua-cjson ships only the shared object, not a development link name for Lua 5.4.
find_library(CJSON_LIBRARY NAMES liblua5.4-cjson.so.0 lua5.4-cjson REQUIRED)
add_library(zt_cjson INTERFACE)
target_link_libraries(zt_cjson INTERFACE ${CJSON_LIBRARY})

add_library(zt_asio INTERFACE)
target_compile_definitions(zt_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(zt_asio INTERFACE Threads::Threads)

find_path(CONCURRENTQUEUE_INCLUDE concurrentqueue/concurrentqueue.h REQUIRED)
add_library(zt_concurrentqueue INTERFACE)
target_include_directories(zt_concurrentqueue SYSTEM INTERFACE ${CONCURRENTQUEUE_INCLUDE})

# Only the PNG writer: images from outside are read by libpng and libjpeg-turbo.
find_path(STB_INCLUDE stb/stb_image_write.h REQUIRED)
add_library(zt_stb INTERFACE)
target_include_directories(zt_stb SYSTEM INTERFACE ${STB_INCLUDE}/stb)

# Debian builds cpp-httplib as a shared library (with OpenSSL support); its header alone is not enough.
find_path(HTTPLIB_INCLUDE httplib.h REQUIRED)
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
add_library(zt_httplib INTERFACE)
target_compile_definitions(zt_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
target_link_libraries(zt_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto Threads::Threads)

find_path(CLI11_INCLUDE CLI/CLI.hpp REQUIRED)
add_library(zt_cli11 INTERFACE)
target_include_directories(zt_cli11 SYSTEM INTERFACE ${CLI11_INCLUDE})

if(ZT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
