/*
 * Judges the signature embedded in a program file and reads its signer's thumbprint. Check first
 * makes sure that every system function was found, then has the file's signature verified, then
 * opens the embedded signer for the thumbprint and the certificate chain. The helpers share one
 * table of function pointers and call through it untested, so that first step must stay first.
 * Failures of the signature end as kInvalid, failures of the chain as kUntrusted, each with the
 * system's error code.
 */
#include "win32/signatures.h"

#include <windows.h>

// After windows.h, which they build on.
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

#include "win32/ansi_paths.h"
#include "win32/system_library.h"

namespace cdmenu::win32 {
namespace {

// The lookups run as the member initializers when the table is made; a function that is not found
// leaves its pointer null.
struct CryptoApi {
  decltype(&WinVerifyTrust) verify_trust =
      SystemFunction<decltype(&WinVerifyTrust)>("wintrust.dll", "WinVerifyTrust");
  decltype(&CryptQueryObject) query_object =
      SystemFunction<decltype(&CryptQueryObject)>("crypt32.dll", "CryptQueryObject");
  decltype(&CryptMsgGetParam) msg_get_param =
      SystemFunction<decltype(&CryptMsgGetParam)>("crypt32.dll", "CryptMsgGetParam");
  decltype(&CryptMsgClose) msg_close =
      SystemFunction<decltype(&CryptMsgClose)>("crypt32.dll", "CryptMsgClose");
  decltype(&CertCloseStore) close_store =
      SystemFunction<decltype(&CertCloseStore)>("crypt32.dll", "CertCloseStore");
  decltype(&CertFindCertificateInStore) find_certificate =
      SystemFunction<decltype(&CertFindCertificateInStore)>("crypt32.dll",
                                                            "CertFindCertificateInStore");
  decltype(&CertFreeCertificateContext) free_certificate =
      SystemFunction<decltype(&CertFreeCertificateContext)>("crypt32.dll",
                                                            "CertFreeCertificateContext");
  decltype(&CertGetCertificateChain) get_chain =
      SystemFunction<decltype(&CertGetCertificateChain)>("crypt32.dll", "CertGetCertificateChain");
  decltype(&CertFreeCertificateChain) free_chain =
      SystemFunction<decltype(&CertFreeCertificateChain)>("crypt32.dll",
                                                          "CertFreeCertificateChain");
  decltype(&CertVerifyCertificateChainPolicy) verify_policy =
      SystemFunction<decltype(&CertVerifyCertificateChainPolicy)>(
          "crypt32.dll", "CertVerifyCertificateChainPolicy");
  decltype(&CertGetCertificateContextProperty) get_property =
      SystemFunction<decltype(&CertGetCertificateContextProperty)>(
          "crypt32.dll", "CertGetCertificateContextProperty");

  // A pointer added above must be added here too, or a system without that function would get a
  // call through null.
  bool complete() const {
    return verify_trust && query_object && msg_get_param && msg_close && close_store &&
           find_certificate && free_certificate && get_chain && free_chain && verify_policy &&
           get_property;
  }
};

// The table is filled on the first call and shared by all later ones, so the libraries are loaded
// only when a signature is first checked.
const CryptoApi& Api() {
  static const CryptoApi api;
  return api;
}

// The signed message and certificate store embedded in a signed file, and
// its signer's certificate; each released when it goes.
class EmbeddedSigner {
 public:
  // Any step that fails leaves certificate_ null, which is how Check learns that there is no
  // usable signer. What was opened before the failure is still released by the destructor.
  explicit EmbeddedSigner(const WideText& path) {
    const CryptoApi& api = Api();
    if (!api.query_object(CERT_QUERY_OBJECT_FILE, path.data(),
                          CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED, CERT_QUERY_FORMAT_FLAG_BINARY,
                          0, nullptr, nullptr, nullptr, &store_, &message_, nullptr)) {
      return;
    }
    DWORD size = 0;
    // The first call only asks for the size; the second fills a buffer of that size.
    if (!api.msg_get_param(message_, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size)) return;
    std::vector<BYTE> buffer(size);
    if (!api.msg_get_param(message_, CMSG_SIGNER_INFO_PARAM, 0, buffer.data(), &size)) return;
    // The issuer and serial number are pointers into this buffer, so it must live until the
    // certificate search is over.
    const auto* signer = reinterpret_cast<const CMSG_SIGNER_INFO*>(buffer.data());
    CERT_INFO wanted = {};
    wanted.Issuer = signer->Issuer;
    wanted.SerialNumber = signer->SerialNumber;
    // This kind of search compares only issuer and serial number, so the other fields of the
    // wanted certificate can stay zero.
    certificate_ = api.find_certificate(store_, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                        CERT_FIND_SUBJECT_CERT, &wanted, nullptr);
  }
  ~EmbeddedSigner() {
    const CryptoApi& api = Api();
    if (certificate_) api.free_certificate(certificate_);
    if (store_) api.close_store(store_, 0);
    if (message_) api.msg_close(message_);
  }
  // A copy would release the same handles a second time.
  EmbeddedSigner(const EmbeddedSigner&) = delete;
  EmbeddedSigner& operator=(const EmbeddedSigner&) = delete;

  PCCERT_CONTEXT certificate() const { return certificate_; }
  HCERTSTORE store() const { return store_; }

 private:
  HCERTSTORE store_ = nullptr;
  HCRYPTMSG message_ = nullptr;
  PCCERT_CONTEXT certificate_ = nullptr;
};

// The SHA-1 hash as 40 upper-case hexadecimal digits, high half of each byte first: 0x3F becomes 3
// and then F. Empty when the hash cannot be read or is not 20 bytes long.
std::string Thumbprint(PCCERT_CONTEXT certificate) {
  BYTE hash[20];
  DWORD size = sizeof hash;
  if (!Api().get_property(certificate, CERT_SHA1_HASH_PROP_ID, hash, &size) || size != 20) {
    return {};
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (BYTE byte : hash) {
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

// The signature over the file as it is; its result (0 when valid).
LONG VerifyFile(const WideText& path) {
  WINTRUST_FILE_INFO file = {};
  file.cbStruct = sizeof file;
  file.pcwszFilePath = path.data();
  WINTRUST_DATA data = {};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  // No state is kept between calls, so no second call is needed to release it.
  data.dwStateAction = WTD_STATEACTION_IGNORE;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  // This window value tells the system that there is no user to ask, in line with WTD_UI_NONE.
  return Api().verify_trust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
}

// What the chain's own status says against it: a root this machine does
// not trust, a chain that ends before a root, a broken signature, a
// revoked certificate, a loop, or a certificate not meant for code signing.
// Measured under Wine 8, the Authenticode policy alone passes a chain that
// ends at an untrusted authority. Times are left to the policy: a signature
// with a time stamp outlives its certificate.
DWORD ChainStatusError(DWORD status) {
  // Tested first, so it wins when several bits are set: an untrusted root (0x20) with a revoked
  // certificate (0x04) gives 0x24 and reports CERT_E_UNTRUSTEDROOT. An expired certificate alone
  // (0x01) passes both tests and returns 0.
  if (status & (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN)) {
    return static_cast<DWORD>(CERT_E_UNTRUSTEDROOT);
  }
  if (status & (CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_REVOKED | CERT_TRUST_IS_CYCLIC |
                CERT_TRUST_IS_NOT_VALID_FOR_USAGE)) {
    return static_cast<DWORD>(CERT_E_CHAINING);
  }
  return 0;
}

// The signer's chain, built for code signing, held to its own status and to
// the Authenticode policy; 0 when trusted.
DWORD VerifyChain(const EmbeddedSigner& signer) {
  const CryptoApi& api = Api();
  char code_signing[] = szOID_PKIX_KP_CODE_SIGNING;
  char* usages[] = {code_signing};
  CERT_CHAIN_PARA parameters = {};
  parameters.cbSize = sizeof parameters;
  parameters.RequestedUsage.dwType = USAGE_MATCH_TYPE_AND;
  parameters.RequestedUsage.Usage.cUsageIdentifier = 1;
  parameters.RequestedUsage.Usage.rgpszUsageIdentifier = usages;
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  // The signer's store goes along so that intermediate certificates carried in the file can help
  // to build the chain. The null time means the present.
  if (!api.get_chain(nullptr, signer.certificate(), nullptr, signer.store(), &parameters, 0,
                     nullptr, &chain)) {
    // Zero means trusted to the caller, so a failed build without an error code must still return
    // something else.
    return GetLastError() ? GetLastError() : static_cast<DWORD>(CERT_E_CHAINING);
  }
  DWORD error = ChainStatusError(chain->TrustStatus.dwErrorStatus);
  if (error == 0) {
    CERT_CHAIN_POLICY_PARA policy = {};
    policy.cbSize = sizeof policy;
    CERT_CHAIN_POLICY_STATUS status = {};
    status.cbSize = sizeof status;
    // Stands unless the policy call itself succeeds; a check that could not be made must not count
    // as passed.
    error = static_cast<DWORD>(CERT_E_CHAINING);
    if (api.verify_policy(CERT_CHAIN_POLICY_AUTHENTICODE, chain, &policy, &status)) {
      error = status.dwError;
    }
  }
  // Reached whether the chain passed or not, since every path after a successful build leads here.
  api.free_chain(chain);
  return error;
}

}  // namespace

platform::SignatureCheck Win32Signatures::Check(const std::string& path) {
  platform::SignatureCheck check;
  if (!Api().complete()) return check;  // kUnavailable
  const WideText wide = WideTextOf(path);
  const LONG trust = VerifyFile(wide);
  EmbeddedSigner signer(wide);
  // Read before any verdict, so that an invalid or untrusted signature still shows whose it claims
  // to be.
  if (signer.certificate()) check.thumbprint = Thumbprint(signer.certificate());
  // The two excepted codes speak against the chain and not the file's content, so they go on to
  // become kUntrusted below.
  if (trust != ERROR_SUCCESS && trust != CERT_E_UNTRUSTEDROOT && trust != CERT_E_CHAINING) {
    check.verdict = platform::SignatureVerdict::kInvalid;
    check.error = static_cast<uint32_t>(trust);
    return check;
  }
  // Without a certificate there is no chain to build, so even a passing result from VerifyFile
  // ends as invalid here.
  if (!signer.certificate()) {
    check.verdict = platform::SignatureVerdict::kInvalid;
    check.error = static_cast<uint32_t>(TRUST_E_NOSIGNATURE);
    return check;
  }
  // A chain error already found by VerifyFile stands as it is; VerifyChain runs only when that
  // call found nothing wrong.
  const DWORD chain = trust != ERROR_SUCCESS ? static_cast<DWORD>(trust) : VerifyChain(signer);
  check.verdict =
      chain == 0 ? platform::SignatureVerdict::kTrusted : platform::SignatureVerdict::kUntrusted;
  check.error = chain;
  return check;
}

}  // namespace cdmenu::win32
