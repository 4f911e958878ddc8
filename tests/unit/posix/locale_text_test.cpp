/*
 * Checks that CP437 text is converted to the encoding of the process's current locale, which each
 * test switches first.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/posix/locale_text.h"

namespace kstrlhop::posix {
namespace {

// Sets a locale for one test and puts the old one back.
class InLocale {
public:
    // The name is copied before the switch, since a later setlocale call may overwrite the string
    // it returned.
    explicit InLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) { ok_ = std::setlocale(LC_ALL, name) != nullptr; }
    ~InLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

TEST(LocaleText, AUtf8LocaleGetsUnicode) {
    InLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    // CP437 0x82 is U+00E9, which UTF-8 writes as C3 A9.
    EXPECT_EQ(cp437_to_locale("doom -playdemo d\x82mo"), "doom -playdemo d\xc3\xa9mo");
}

TEST(LocaleText, AnAsciiLocaleKeepsTheBytesItCannotShow) {
    InLocale locale("C");
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(cp437_to_locale("doom -playdemo d\x82mo"), "doom -playdemo d\x82mo");
}

}  // namespace
}  // namespace kstrlhop::posix
