// A program's WebAssembly, compiled as soon as the page has it, for the program's module to make
// its instances from: the page's program script holds the WebAssembly apart from the module's
// JavaScript, in base64, so that compiling it starts before that JavaScript runs, and needs no
// fetch.

// The compiling of the WebAssembly, started: a promise of the compiled module.
function wasmCompiling(base64) {
    return WebAssembly.compile(bytes.fromBase64(base64));
}

// The module's hook instantiateWasm (an option of createProgram), which makes each instance from
// the compiled module; onFailure(text) is told when it cannot be compiled or instantiated.
function wasmInstantiation(compiling, onFailure) {
    return (imports, receiveInstance) => {
        compiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
            .catch((error) => onFailure(String(error)));
        return {};
    };
}
