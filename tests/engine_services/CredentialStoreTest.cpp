/*
 * Checks the credential stores through their shared Read, Write and Erase calls. A missing or
 * unreachable value reads as an empty string, so only the result of a write or erase tells a
 * caller that the store itself failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ServicesTestSupport.h"
#include "engine/net/MemoryCredentialStore.h"
#include "engine/net/SecretServiceCredentialStore.h"

TEST(CredentialStoreTest, MemoryStoreKeepsReplacesAndErases) {
    eng::MemoryCredentialStore store;
    EXPECT_EQ(store.Read("USERNAME"), "");
    EXPECT_TRUE(store.Write("USERNAME", "grusk@example.org"));
    EXPECT_TRUE(store.Write("PASSWORD", "first"));
    EXPECT_TRUE(store.Write("PASSWORD", "second"));
    EXPECT_EQ(store.Read("USERNAME"), "grusk@example.org");
    EXPECT_EQ(store.Read("PASSWORD"), "second");
    EXPECT_TRUE(store.Erase("PASSWORD"));
    EXPECT_EQ(store.Read("PASSWORD"), "");
    // Erasing a key that is already gone counts as success.
    EXPECT_TRUE(store.Erase("PASSWORD"));
}

TEST(CredentialStoreTest, UnavailableMemoryStoreReadsEmptyAndRefusesWrites) {
    eng::MemoryCredentialStore store;
    store.Write("PASSWORD", "kept");
    // Unavailability blocks access but keeps the contents, so the old value must return and the
    // refused write must leave no trace.
    store.SetAvailable(false);
    EXPECT_EQ(store.Read("PASSWORD"), "");
    EXPECT_FALSE(store.Write("PASSWORD", "new"));
    EXPECT_FALSE(store.Erase("PASSWORD"));
    store.SetAvailable(true);
    EXPECT_EQ(store.Read("PASSWORD"), "kept");
}

TEST(CredentialStoreTest, SecretServiceWithoutABusFailsWithoutLeakingTheSecret) {
    // Point D-Bus at nothing, so no real keyring is touched.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/grusk-test-bus", 1);
    services_test::LogCapture log;
    eng::SecretServiceCredentialStore store;
    EXPECT_FALSE(store.Write("PASSWORD", "hunter2-secret"));
    EXPECT_EQ(store.Read("PASSWORD"), "");
    // The failure has to be logged; otherwise the search for the secret below would have no lines
    // to check.
    EXPECT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("hunter2-secret"), std::string::npos) << line;
}
