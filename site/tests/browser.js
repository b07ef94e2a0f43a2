// The browser the site's tests and its benchmark drive: Debian's Chromium, headless, through
// playwright-core, with nothing that reaches out to the network.
'use strict';

const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

// DEMOS_CHROMIUM names the browser; else the chromium found on the PATH.
function chromiumPath() {
    if (process.env.DEMOS_CHROMIUM)
        return process.env.DEMOS_CHROMIUM;
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

function launch() {
    return chromium.launch({
        executablePath: chromiumPath(),
        args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--disable-default-apps', '--disable-sync', '--no-first-run', '--disable-dev-shm-usage'],
    });
}

module.exports = { launch };
