// serve: serves a folder on localhost, for ./demos site --serve, and prints its address.
//   node serve.js FOLDER
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');

const folder = path.resolve(process.argv[2]);
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png' };

const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, wanted.endsWith('/') ? `${wanted}index.html` : wanted);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('There is no such page here.\n');
        return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
});

server.listen(Number(process.env.DEMOS_SITE_PORT || 0), '127.0.0.1', () => {
    console.log(`The site is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C ends it).`);
});
