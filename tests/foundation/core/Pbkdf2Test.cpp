// PBKDF2-HMAC-SHA256 against the published test vectors (RFC 7914 section 11 and the common SHA-256 set).
#include "foundation/core/Pbkdf2.h"

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(Pbkdf2Test, PublishedVectors)
{
    const struct {
        QByteArray password;
        QByteArray salt;
        int iterations;
        int length;
        const char* hex;
    } cases[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        // A key longer than one digest and not a whole number of them.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
        // Zero bytes inside the password and the salt count.
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, 16, "89b69d0516f829893c696226650a8687"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex))
            << c.password.constData() << " " << c.iterations;
}

TEST(Pbkdf2Test, NoKeyWithoutIterationsOrLength)
{
    EXPECT_TRUE(pbkdf2HmacSha256("password", "salt", 0, 32).isEmpty());
    EXPECT_TRUE(pbkdf2HmacSha256("password", "salt", 1, 0).isEmpty());
}

} // namespace
} // namespace quiv
