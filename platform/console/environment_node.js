// A program run under Node sees the environment of its Node process, as a native program sees
// its own, and none of the settings that Emscripten makes up for a program in a page.
Module['preRun'] = function () {
    if (typeof ENV === 'undefined')
        return; // the program reads no environment
    for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_'])
        ENV[name] = undefined;
    Object.assign(ENV, process.env);
};
