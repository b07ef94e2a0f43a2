#include "literal_escapes.h"

#include "codepage/cp1251_codec.h"
#include "codepage/utf8_sequence.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

bool is_ascii(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

bool starts_identifier(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || !is_ascii(c);
}

bool continues_identifier(char c)
{
    return starts_identifier(c) || std::isdigit(static_cast<unsigned char>(c));
}

// The encoding prefixes whose literals are not narrow: GCC writes them in UTF-8, UTF-16 and
// UTF-32, as Clang does.
bool is_encoding_prefix(std::string_view word)
{
    return word == "u8" || word == "u" || word == "U" || word == "L";
}

bool is_raw_prefix(std::string_view word)
{
    return word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
}

// Reads a source from start to end, copying it into the text and rewriting its narrow literals.
class Escaper {
public:
    explicit Escaper(std::string_view source) : source_(source) { }

    EscapedSource run()
    {
        while (!failed() && at_ < source_.size())
            step();
        return result_;
    }

private:
    bool failed() const { return !result_.error.empty(); }

    char peek(std::size_t ahead = 0) const
    {
        return at_ + ahead < source_.size() ? source_[at_ + ahead] : '\0';
    }

    void copy(std::size_t count = 1)
    {
        count = std::min(count, source_.size() - at_);
        result_.text.append(source_.substr(at_, count));
        at_ += count;
    }

    void fail(const std::string& error)
    {
        result_.error = error;
        result_.error_line = 1 + std::count(source_.begin(), source_.begin() + at_, '\n');
    }

    // One token, or one character between tokens.
    void step()
    {
        const char c = peek();
        if (c == '/' && peek(1) == '/')
            line_comment();
        else if (c == '/' && peek(1) == '*')
            block_comment();
        else if (c == '#' && at_line_start())
            directive();
        else if (c == '"' || c == '\'')
            quoted(c, true);
        else if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && std::isdigit(static_cast<unsigned char>(peek(1)))))
            number();
        else if (starts_identifier(c))
            word();
        else
            copy();
    }

    // Only blanks since the last line end.
    bool at_line_start() const
    {
        const std::size_t line_end = result_.text.find_last_of('\n');
        const std::size_t start = line_end == std::string::npos ? 0 : line_end + 1;
        return result_.text.find_first_not_of(" \t", start) == std::string::npos;
    }

    // Up to the line end that no backslash continues.
    void rest_of_line()
    {
        while (at_ < source_.size() && peek() != '\n') {
            if (peek() == '\\' && peek(1) == '\n')
                copy();
            copy();
        }
    }

    void line_comment() { rest_of_line(); }

    void block_comment()
    {
        const std::size_t end = source_.find("*/", at_ + 2);
        copy(end == std::string_view::npos ? source_.size() - at_ : end + 2 - at_);
    }

    // A header name is no literal: #include "файл.h" names the file by its UTF-8 name. The
    // literals of other directives (#define) are rewritten as any others.
    void directive()
    {
        copy();
        while (peek() == ' ' || peek() == '\t')
            copy();
        std::size_t length = 0;
        while (continues_identifier(peek(length)))
            ++length;
        const std::string_view name = source_.substr(at_, length);
        copy(length);
        if (name == "include" || name == "include_next" || name == "import")
            rest_of_line();
    }

    // A pp-number, with its digit separators ('), which open no character literal.
    void number()
    {
        copy();
        while (at_ < source_.size()) {
            const char c = peek();
            if ((c == '+' || c == '-') &&
                std::string_view("eEpP").find(source_[at_ - 1]) != std::string_view::npos)
                copy();
            else if (c == '\'' && continues_identifier(peek(1)))
                copy(2);
            else if (continues_identifier(c) || c == '.')
                copy();
            else
                break;
        }
    }

    // An identifier, or the prefix of the literal that follows it.
    void word()
    {
        std::size_t length = 0;
        while (continues_identifier(peek(length)))
            ++length;
        const std::string_view name = source_.substr(at_, length);
        const char next = peek(length);
        copy(length);
        if (next == '"' && is_raw_prefix(name))
            raw_string(name == "R");
        else if ((next == '"' || next == '\'') && is_encoding_prefix(name))
            quoted(next, false);
    }

    // A string or character literal from its opening quote; narrow ones are rewritten.
    void quoted(char quote, bool narrow)
    {
        copy();
        while (!failed() && at_ < source_.size()) {
            const char c = peek();
            if (c == quote || c == '\n') {
                copy(); // a literal that a line end cuts is the compiler's to report
                return;
            }
            if (c == '\\') {
                if (!is_ascii(peek(1)))
                    return fail("a backslash before a character that is not ASCII");
                copy(2);
            } else if (narrow && !is_ascii(c)) {
                escape_character();
            } else {
                copy();
            }
        }
    }

    // The non-ASCII character at hand, as the octal escape of its CP1251 byte.
    void escape_character()
    {
        const std::size_t length = cp1251::utf8_sequence_length(source_.substr(at_));
        if (length == 0)
            return fail("a literal holds a byte that is not UTF-8");
        const std::string_view character = source_.substr(at_, length);
        const cp1251::FromUtf8 converted = cp1251::from_utf8(character);
        if (converted.first_failure || converted.text.size() != 1)
            return fail("a literal holds " + std::string(character) + ", which code page 1251 lacks");
        const auto byte = static_cast<unsigned char>(converted.text[0]);
        const std::array<char, 4> escape {'\\', static_cast<char>('0' + (byte >> 6)),
            static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
        result_.text.append(escape.begin(), escape.end());
        at_ += length;
    }

    // A raw string from its opening quote. A narrow one is written as raw pieces for its ASCII
    // stretches and plain pieces of escapes for the rest; the others are copied.
    void raw_string(bool narrow)
    {
        const std::size_t open = source_.find('(', at_);
        if (open == std::string_view::npos)
            return copy(source_.size() - at_);
        const std::string delimiter(source_.substr(at_ + 1, open - at_ - 1));
        const std::string closing = ")" + delimiter + "\"";
        const std::size_t close = source_.find(closing, open + 1);
        if (close == std::string_view::npos)
            return copy(source_.size() - at_); // the compiler's to report
        const std::string_view body = source_.substr(open + 1, close - open - 1);
        if (!narrow || std::all_of(body.begin(), body.end(), is_ascii))
            return copy(close + closing.size() - at_);

        const std::string opening = "\"" + delimiter + "(";
        result_.text.pop_back(); // the R: each piece brings its own
        at_ = open + 1;
        while (!failed() && at_ < close) {
            if (at_ > open + 1)
                result_.text += ' '; // an R right after a literal would be its suffix
            if (is_ascii(peek())) {
                result_.text += "R" + opening;
                while (at_ < close && is_ascii(peek()))
                    copy();
                result_.text += closing;
            } else {
                result_.text += '"';
                while (!failed() && at_ < close && !is_ascii(peek()))
                    escape_character();
                result_.text += '"';
            }
        }
        at_ = close + closing.size();
    }

    std::string_view source_;
    std::size_t at_ = 0;
    EscapedSource result_;
};

} // namespace

EscapedSource escape_cp1251_literals(std::string_view source)
{
    return Escaper(source).run();
}

std::string cp1251_copy(std::string_view source_name, std::string_view source)
{
    EscapedSource escaped = escape_cp1251_literals(source);
    if (escaped.error.empty())
        return std::move(escaped.text);
    return "#error \"" + std::string(source_name) + ":" + std::to_string(escaped.error_line) + ": " +
        escaped.error + "\"\n#line 1\n" + std::string(source);
}
