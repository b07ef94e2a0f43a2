#include "input/bounded_number.h"

#include <streambuf>

namespace {

// Hands on the characters of source one at a time, and ends as a file ends once limit
// characters have been taken. It keeps no buffer of its own, so whatever the reader leaves
// is still in source for the next read.
class LimitedSource : public std::streambuf {
public:
    LimitedSource(std::streambuf& source, std::streamsize limit) : source(source), left(limit) { }

    bool used_up() const { return left == 0; }

protected:
    int_type underflow() override { return left > 0 ? source.sgetc() : traits_type::eof(); }

    int_type uflow() override
    {
        if (left == 0)
            return traits_type::eof();
        --left;
        return source.sbumpc();
    }

private:
    std::streambuf& source;
    std::streamsize left;
};

} // namespace

template<typename Number> std::istream& operator>>(std::istream& in, BoundedNumber<Number> number)
{
    // The sentry skips the white space before the number and flushes a tied stream, as `in >>
    // value` does.
    std::istream::sentry sentry(in);
    if (!sentry)
        return in;

    // One character more than the bound is allowed, so that a number of exactly longest_number
    // characters can be seen to end.
    LimitedSource limited(*in.rdbuf(), longest_number + 1);
    std::istream digits(&limited);
    digits.flags(in.flags());
    digits.imbue(in.getloc());
    digits >> number.value;
    if (limited.used_up()) {
        number.value = Number();
        in.setstate(std::ios::failbit);
        return in;
    }
    in.setstate(digits.rdstate());
    return in;
}

template std::istream& operator>>(std::istream&, BoundedNumber<bool>);
template std::istream& operator>>(std::istream&, BoundedNumber<int>);
template std::istream& operator>>(std::istream&, BoundedNumber<float>);
template std::istream& operator>>(std::istream&, BoundedNumber<double>);
