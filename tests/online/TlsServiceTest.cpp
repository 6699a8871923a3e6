// Sign-in over TLS: a service whose certificate a trusted authority signed is accepted; the
// same service is refused when its authority is not trusted (the system's store).
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "OnlineFixture.h"

namespace online_test {
namespace {

// Builds one certificate extension from its text form and appends it. The certificate must already
// have its public key, since the value "hash" is computed from that key, and must not be signed
// yet, since the signature covers the extensions.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context names issuer and subject for values that are derived from a certificate; a
    // self-signed one passes itself as both.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // X509_add_ext stores a copy, so the extension made here is still ours to free. The position
    // -1 appends it.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// Without an issuer the result is a self-signed authority; with one it is a service certificate
// signed by issuerKey. The caller owns the certificate returned.
X509* MakeCert(EVP_PKEY* subjectKey, const char* cn, X509* issuer, EVP_PKEY* issuerKey,
               long serial) {
    X509* cert = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from one minute ago until an hour from now, so a small difference between clocks does
    // not make it "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, subjectKey);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                               -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    if (!issuer) {
        AddExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(cert, cert, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(cert, issuer, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert, issuer, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(cert, issuer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because any later change to the certificate would break the signature.
    X509_sign(cert, issuerKey, EVP_sha256());
    return cert;
}

// A throwaway authority and the service certificate it signed, for this test only.
struct ThrowawayAuthority {
    // Members are initialised in the order they are declared, and each line uses earlier ones: the
    // authority needs its key, and the server certificate needs both. Moving them would pass
    // uninitialised pointers to MakeCert.
    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    X509* ca = MakeCert(caKey, "Grusk test authority", nullptr, caKey, 1);
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    X509* server = MakeCert(serverKey, "127.0.0.1", ca, caKey, 2);
    std::filesystem::path caFile;

    ThrowawayAuthority() {
        std::random_device rd;
        caFile = std::filesystem::temp_directory_path() /
                 ("grusk-test-ca-" + std::to_string(rd()) + ".pem");
        std::FILE* f = std::fopen(caFile.c_str(), "wb");
        PEM_write_X509(f, ca);
        std::fclose(f);
    }
    ~ThrowawayAuthority() {
        std::filesystem::remove(caFile);
        X509_free(server);
        X509_free(ca);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(caKey);
    }
};

TEST(TlsService, TheThrowawayAuthorityIsTrustedOnlyWhenConfigured) {
    // Declared before the server, so it is destroyed after it and the certificate and key lent to
    // the server outlive it.
    ThrowawayAuthority authority;
    loopback::GameService server("test-client-key", authority.server, authority.serverKey);
    ASSERT_GT(server.Start(), 0);
    server.AddAccount(kEmail, kPassword);

    for (bool trusted : {true, false}) {
        // A new world, client and service per round, so neither the trust setting nor the
        // signed-in user of the first round reaches the second.
        eng::World world(1);
        world.Emplace<eng::HttpClient>();
        eng::RegisterHttpSystem(world);
        grusk::online::ServiceSettings s;
        s.baseAddress = server.BaseAddress();
        s.clientKey = "test-client-key";
        // With no authority file set, the system's store decides, and it does not know an
        // authority made a moment ago.
        if (trusted) s.caFile = authority.caFile.string();
        auto& service = world.Emplace<grusk::QuarnellGamesService>(world, s);
        auto& host = world.CreateObject("Host").AddComponent<Host>();
        std::optional<std::int64_t> code;
        host.StartRoutine(service.LogIn(kEmail, kPassword, nullptr,
                                        [&](std::int64_t c, const std::string&) { code = c; }));
        // Ends on success or on an error code. Otherwise 3000 rounds of at least 3 ms give up
        // after about nine seconds, and the checks below fail instead of the test hanging.
        for (int i = 0; i < 3000 && !code && !service.Authenticated(); ++i) {
            world.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        EXPECT_EQ(service.Authenticated(), trusted);
        if (!trusted) {
            EXPECT_EQ(code, grusk::online::kNoConnection);
        }
    }
    EXPECT_EQ(server.Count("sign_in"), 1);  // the refused handshake sent no form
    server.Stop();
}

}  // namespace
}  // namespace online_test
