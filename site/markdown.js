// A small Markdown renderer for what the programs' READMEs use: headings, paragraphs, lists
// (with indented continuation lines), tables, indented and fenced code, and inline code, bold,
// emphasis, links and images. Everything else is shown as the text it is.
'use strict';

function escapeHtml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// Inline markup; code spans first, so that nothing inside them is read as markup. A picture is
// loaded once it is scrolled near, not while the page starts its program.
function inline(text, linkTarget) {
    return text.split(/(`[^`]*`)/).map((piece) => {
        if (piece.startsWith('`') && piece.endsWith('`') && piece.length > 1)
            return `<code>${escapeHtml(piece.slice(1, -1))}</code>`;
        return escapeHtml(piece)
            .replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, (_, alt, src) => `<img src="${linkTarget(src)}" alt="${alt}" loading="lazy">`)
            .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, (_, label, href) => `<a href="${linkTarget(href)}">${label}</a>`)
            .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
            .replace(/(^|[^\w*])\*([^*\s][^*]*)\*(?!\w)/g, '$1<em>$2</em>');
    }).join('');
}

function tableCells(row) {
    return row.trim().replace(/^\|/, '').replace(/\|$/, '').split('|').map((cell) => cell.trim());
}

const isTableRule = (line) => /^\|?\s*:?-+:?\s*(\|\s*:?-+:?\s*)*\|?\s*$/.test(line);
const listItem = (line) => line.match(/^(\s*)([-*+]|\d+\.)\s+(.*)$/);

// Renders Markdown to HTML; linkTarget(url) gives the address a link or an image points to.
function render(markdown, linkTarget = (url) => url) {
    const lines = markdown.replace(/\r\n/g, '\n').split('\n');
    const html = [];
    let at = 0;
    const blank = (line) => line.trim() === '';
    while (at < lines.length) {
        const line = lines[at];
        if (blank(line)) {
            ++at;
        } else if (line.startsWith('```')) {
            const code = [];
            for (++at; at < lines.length && !lines[at].startsWith('```'); ++at)
                code.push(lines[at]);
            ++at;
            html.push(`<pre><code>${escapeHtml(code.join('\n'))}</code></pre>`);
        } else if (/^ {4}/.test(line)) {
            const code = [];
            while (at < lines.length && (/^ {4}/.test(lines[at]) || (blank(lines[at]) && /^ {4}/.test(lines[at + 1] || ''))))
                code.push(lines[at++].slice(4));
            html.push(`<pre><code>${escapeHtml(code.join('\n'))}</code></pre>`);
        } else if (/^#{1,6} /.test(line)) {
            const level = line.indexOf(' ');
            html.push(`<h${level}>${inline(line.slice(level + 1).trim(), linkTarget)}</h${level}>`);
            ++at;
        } else if (line.trim().startsWith('|') && isTableRule(lines[at + 1] || '')) {
            const head = tableCells(line).map((cell) => `<th>${inline(cell, linkTarget)}</th>`).join('');
            const rows = [];
            for (at += 2; at < lines.length && lines[at].trim().startsWith('|'); ++at)
                rows.push(`<tr>${tableCells(lines[at]).map((cell) => `<td>${inline(cell, linkTarget)}</td>`).join('')}</tr>`);
            html.push(`<table><thead><tr>${head}</tr></thead><tbody>${rows.join('')}</tbody></table>`);
        } else if (listItem(line)) {
            const ordered = /\d/.test(listItem(line)[2]);
            const items = [];
            while (at < lines.length && listItem(lines[at])) {
                const text = [listItem(lines[at])[3]];
                for (++at; at < lines.length && /^\s+\S/.test(lines[at]) && !listItem(lines[at]); ++at)
                    text.push(lines[at].trim());
                items.push(`<li>${inline(text.join(' '), linkTarget)}</li>`);
                while (at < lines.length && blank(lines[at]) && listItem(lines[at + 1] || ''))
                    ++at;
            }
            const tag = ordered ? 'ol' : 'ul';
            html.push(`<${tag}>${items.join('')}</${tag}>`);
        } else {
            const text = [];
            while (at < lines.length && !blank(lines[at]) && !/^(#{1,6} |```| {4})/.test(lines[at]) && !listItem(lines[at]) &&
                !(lines[at].trim().startsWith('|') && text.length === 0))
                text.push(lines[at++].trim());
            if (text.length === 0)
                text.push(lines[at++].trim());
            html.push(`<p>${inline(text.join(' '), linkTarget)}</p>`);
        }
    }
    return html.join('\n');
}

module.exports = { render, escapeHtml };
