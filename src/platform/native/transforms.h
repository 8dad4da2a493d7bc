#ifndef ZT_PLATFORM_NATIVE_TRANSFORMS_H
#define ZT_PLATFORM_NATIVE_TRANSFORMS_H
/* The two byte transforms the framework expects from the Lua runtime's native library, plus the
 * inverse of "strip" that the bundle builder uses to store the script archive.
 *
 * These are an obfuscation that keeps casual tools from reading the files as they are; they give no
 * protection against anyone who has this code.
 *
 * Shape of every transform: input bytes, their length, out the output length. The result is a buffer
 * from the C allocator that the caller releases with zt_native_free. An output length of 0 means "no
 * output, keep your input"; the transform then returns NULL and allocates nothing. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char* (*zt_native_transform)(const unsigned char* content, int32_t length,
                                              int32_t* outLength);

/* Bundle names: the identity (always an output length of 0). */
unsigned char* escape(const unsigned char* content, int32_t length, int32_t* outLength);
/* Stored script archive -> zip bytes. Input without the stored-archive mark gives no output. */
unsigned char* strip(const unsigned char* content, int32_t length, int32_t* outLength);
/* Zip bytes -> stored script archive; strip(unstrip(x)) == x for every non-empty x. */
unsigned char* unstrip(const unsigned char* content, int32_t length, int32_t* outLength);

/* Releases a buffer returned by a transform; NULL is allowed. */
void zt_native_free(void* buffer);

/* The export of that name ("escape", "strip", "unstrip"), or NULL when the library has none. */
zt_native_transform zt_native_find(const char* name);

#ifdef __cplusplus
}
#endif

#endif
