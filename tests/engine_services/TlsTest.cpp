// The client must refuse a server whose certificate no trusted authority signed.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"

namespace {

// Holds a throwaway key and a certificate signed with that same key, and owns both.
struct SelfSigned {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid for 3600 seconds from now, so the dates give no reason for a refusal.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which makes the certificate self-signed. This has
        // to precede X509_sign, as the signature covers the fields set so far.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

}  // namespace

TEST(TlsTest, SelfSignedServerIsRefused) {
    ::setenv("NO_PROXY", "*", 1);
    // Declared before the server so that the key and certificate outlive it.
    SelfSigned identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("should not arrive", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    eng::HttpClient client;
    std::optional<eng::HttpResponse> got;
    client.Get("https://127.0.0.1:" + std::to_string(port) + "/secret",
               [&](const eng::HttpResponse& r) { got = r; });
    for (int round = 0; round < 2000 && !got; ++round) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Joining the server thread before the checks means that served can no longer change while it
    // is read.
    server.stop();
    thread.join();

    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->connected());
    // The reason must name the certificate; a server that was merely unreachable would also be not
    // connected, and would prove nothing.
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
    EXPECT_TRUE(got->body.empty());
    // The refusal has to come during the handshake, before the request reaches the handler.
    EXPECT_FALSE(served);
}
