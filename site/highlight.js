// A small C++ highlighter: comments, string and character literals, preprocessor lines,
// keywords and numbers, each in a span of its own class; the rest is left as it is.
'use strict';

const { escapeHtml } = require('./markdown.js');

const keywords = new Set(`alignas alignof auto bool break case catch char class const constexpr const_cast
    continue default delete do double dynamic_cast else enum explicit extern false float for friend goto if
    inline int long mutable namespace new noexcept nullptr operator private protected public register
    reinterpret_cast return short signed sizeof static static_cast struct switch template this throw true try
    typedef typeid typename union unsigned using virtual void volatile while`.split(/\s+/));

// One token at a time: the first of these patterns that matches at the place wins.
const tokens = [
    ['comment', /\/\/[^\n]*|\/\*[\s\S]*?(\*\/|$)/y],
    ['string', /R"([^(\s]*)\([\s\S]*?\)\1"|"(\\.|[^"\\\n])*"?|'(\\.|[^'\\\n])*'?/y],
    ['preprocessor', /^[ \t]*#[^\n]*/my],
    ['number', /\b(0[xX][0-9a-fA-F']+|\d[\d']*(\.\d*)?([eE][-+]?\d+)?)[uUlLfF]*\b/y],
    ['word', /[A-Za-z_]\w*/y],
];

function highlight(source) {
    let html = '', at = 0, plain = '';
    while (at < source.length) {
        let matched = null;
        for (const [kind, pattern] of tokens) {
            pattern.lastIndex = at;
            const found = pattern.exec(source);
            if (found && found[0].length > 0) {
                matched = [kind, found[0]];
                break;
            }
        }
        if (!matched) {
            plain += source[at++];
            continue;
        }
        const [kind, text] = matched;
        html += escapeHtml(plain);
        plain = '';
        if (kind !== 'word')
            html += `<span class="${kind}">${escapeHtml(text)}</span>`;
        else
            html += keywords.has(text) ? `<span class="keyword">${text}</span>` : text;
        at += text.length;
    }
    return html + escapeHtml(plain);
}

module.exports = { highlight };
