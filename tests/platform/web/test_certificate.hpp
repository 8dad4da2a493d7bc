/*
 * Generates an RSA key, fills in an X.509 certificate for it, signs that certificate with the same
 * key and writes both as PEM files into the caller's folder. The files are opened after signing,
 * so a failed key, extension or signature leaves nothing on disk. A failed check throws
 * std::runtime_error naming the step.
 */
#pragma once
// A self-signed certificate for 127.0.0.1 made with OpenSSL at test time; it acts as its own CA.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace zt::testing {

struct TestCertificate {
  std::filesystem::path certFile;  // PEM, also the CA to trust
  std::filesystem::path keyFile;   // PEM
};

namespace certificate_detail {

inline void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

inline void AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Issuer and subject are the same certificate here, because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  certificate_detail::Check(ext != nullptr, "extension");
  // Position -1 appends. The certificate stores its own copy, so the extension is still freed
  // below.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace certificate_detail

inline TestCertificate MakeSelfSignedCertificate(const std::filesystem::path& folder) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), &EVP_PKEY_free);
  certificate_detail::Check(key != nullptr, "key");
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  // X.509 versions count from zero: 2 means v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Starting an hour back tolerates small clock differences; the end is a day ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // The issuer is copied from the subject, so the name must be complete before this call.
  X509_set_issuer_name(cert.get(), name);
  certificate_detail::AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
  // A client connecting by address matches it against this IP entry.
  certificate_detail::AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
  // The signature covers the fields and extensions set above, so signing comes after them;
  // X509_sign returns 0 on failure.
  certificate_detail::Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "sign");

  TestCertificate out{folder / "server-cert.pem", folder / "server-key.pem"};
  FILE* f = std::fopen(out.certFile.c_str(), "wb");
  certificate_detail::Check(f != nullptr, "cert file");
  PEM_write_X509(f, cert.get());
  std::fclose(f);
  f = std::fopen(out.keyFile.c_str(), "wb");
  certificate_detail::Check(f != nullptr, "key file");
  // With no cipher given the key is written unencrypted, so a server can load it without a
  // passphrase.
  PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  return out;
}

}  // namespace zt::testing
