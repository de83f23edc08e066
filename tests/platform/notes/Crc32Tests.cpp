// The record check value: the processor's CRC-32C and the table form agree.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Crc32.h"

namespace {

TEST(Crc32Test, KnownValues) {
    EXPECT_EQ(0u, lnimpl::crc32::Of("", 0));
    EXPECT_EQ(0xE3069283u, lnimpl::crc32::Of("123456789", 9));
    EXPECT_EQ(0xE3069283u, lnimpl::crc32::UpdatePortable(0, "123456789", 9));
    // In pieces as in one go.
    EXPECT_EQ(0xE3069283u, lnimpl::crc32::Update(lnimpl::crc32::Of("1234", 4), "56789", 5));
}

TEST(Crc32Test, FastAndPortableFormsAgreeOnEveryLengthAndAlignment) {
    std::mt19937 random(7);
    std::string data(300, '\0');
    for (char& c : data) c = char(random());
    for (size_t offset = 0; offset < 8; ++offset)
        for (size_t size = 0; size + offset <= 200; ++size)
            ASSERT_EQ(lnimpl::crc32::UpdatePortable(0, data.data() + offset, size),
                      lnimpl::crc32::Of(data.data() + offset, size))
                << offset << " " << size;
}

// The copying form reads each byte once: the copy is exact and its value the same.
TEST(Crc32Test, CopyOfCopiesAndChecksInOnePass) {
    std::mt19937 random(11);
    std::string data(300, '\0');
    for (char& c : data) c = char(random());
    for (size_t offset = 0; offset < 8; ++offset)
        for (size_t size = 0; size + offset <= 200; ++size) {
            std::string out(size + 2, '\x5A');
            ASSERT_EQ(lnimpl::crc32::UpdatePortable(0, data.data() + offset, size),
                      lnimpl::crc32::CopyOf(&out[1], data.data() + offset, size))
                << offset << " " << size;
            ASSERT_EQ(data.substr(offset, size), out.substr(1, size)) << offset << " " << size;
            ASSERT_EQ('\x5A', out[0]);
            ASSERT_EQ('\x5A', out[size + 1]) << "nothing written past the end";
        }
}

}  // namespace
