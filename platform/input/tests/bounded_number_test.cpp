// A bounded read reads as the plain extraction does, up to the bound, and fails beyond it.

#include "input/bounded_number.h"

#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// The state and value that `in >> value` and `in >> bounded(value)` leave, and the next
// character left unread (-1 at the end).
template<typename Number> struct Outcome {
    Number value;
    std::ios::iostate state;
    int next;
    // Compares value, state and next together, so a mismatch in just one of them fails the test.
    bool operator==(const Outcome&) const = default;
};

template<typename Number> Outcome<Number> plain_read(const std::string& text)
{
    std::istringstream in(text);
    // Starts at zero because text such as "" or "   " fails before a value is stored, and the
    // comparison would otherwise read an indeterminate one.
    Number value {};
    in >> value;
    // Asks the buffer rather than the stream, so the next character is seen even when the read has
    // set failbit or eofbit.
    return {value, in.rdstate(), in.rdbuf()->sgetc()};
}

template<typename Number> Outcome<Number> bounded_read(const std::string& text)
{
    std::istringstream in(text);
    Number value {};
    in >> bounded(value);
    return {value, in.rdstate(), in.rdbuf()->sgetc()};
}

TEST(BoundedNumberTest, ReadsAsThePlainExtractionWithinTheBound)
{
    // The longest numbers allowed: longest_number characters.
    const std::string longest_int = std::string(longest_number - 2, '0') + "25";
    const std::string longest_decimal = std::string(longest_number - 3, '0') + "3.5";
    for (const std::string& text : std::vector<std::string> {"25", "  -7 rest", "12abc", "", "   ", "x",
             "99999999999", "0x1f", "1e3", "+4.", "-", "2147483648", "\t\n 31\n", longest_int}) {
        EXPECT_EQ(bounded_read<int>(text), plain_read<int>(text)) << text;
        EXPECT_EQ(bounded_read<bool>(text), plain_read<bool>(text)) << text;
    }
    for (const std::string& text : std::vector<std::string> {"3.1415926", " 1.5e+300 x", "2.5e-07", "1e999",
             ".5", "e5", "-0.25\n", "12.5.6", longest_decimal}) {
        EXPECT_EQ(bounded_read<double>(text), plain_read<double>(text)) << text;
        EXPECT_EQ(bounded_read<float>(text), plain_read<float>(text)) << text;
    }
}

TEST(BoundedNumberTest, NumberLongerThanTheBoundFails)
{
    // 4095 zeros and the 7 make exactly 4096 characters; the space is only peeked at, so the
    // allowance of 4097 is not used up.
    EXPECT_EQ(bounded_read<int>(std::string(longest_number - 1, '0') + "7 8"),
        (Outcome<int> {7, std::ios::goodbit, ' '}));
    // One zero more: the 7 is the 4097th character taken, which uses up the allowance and resets
    // the value to 0.
    EXPECT_EQ(bounded_read<int>(std::string(longest_number, '0') + "7 8"),
        (Outcome<int> {0, std::ios::failbit, ' '}));
    // 4098 characters in all, so a single '5' stays unread.
    EXPECT_EQ(bounded_read<double>("0." + std::string(longest_number, '5')),
        (Outcome<double> {0, std::ios::failbit, '5'}));
    EXPECT_EQ(bounded_read<bool>(std::string(100 * longest_number, '0') + "1"),
        (Outcome<bool> {false, std::ios::failbit, '0'}));
}

// Digits without end, counting how many were taken.
class EndlessDigits : public std::streambuf {
public:
    long long taken = 0;

protected:
    // With no get area set, each peek comes here and each character taken goes through uflow, so
    // peeks are not counted.
    int_type underflow() override { return '1'; }
    int_type uflow() override
    {
        ++taken;
        return '1';
    }
};

TEST(BoundedNumberTest, EndlessDigitsEndAfterTheBound)
{
    EndlessDigits digits;
    std::istream in(&digits);
    double d = 1;
    in >> bounded(d);
    EXPECT_TRUE(in.fail());
    // The end met at the bound belongs to the inner stream; only failbit is passed on.
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(digits.taken, longest_number + 1);

    // Without this the second read would stop at its sentry and take nothing.
    in.clear();
    int i = 1;
    in >> bounded(i);
    EXPECT_TRUE(in.fail());
    // Each read has its own allowance: 4097 twice is 8194.
    EXPECT_EQ(digits.taken, 2 * (longest_number + 1));
}

TEST(BoundedNumberTest, FailedStreamIsLeftAlone)
{
    std::istringstream in("5");
    in.setstate(std::ios::failbit);
    int i = 3;
    in >> bounded(i);
    // The sentry fails first, so the value is not even reset to 0.
    EXPECT_EQ(i, 3);
    EXPECT_EQ(in.rdbuf()->sgetc(), '5');
}

} // namespace
