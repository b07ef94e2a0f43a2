// A program's WebAssembly, compiled as soon as the page has it, for the program's module to make
// its instances from: the page's program script holds the WebAssembly apart from the module's
// JavaScript, in base64, so that compiling it starts before that JavaScript runs, and needs no
// fetch. Returns the module's hook instantiateWasm (an option of createProgram); onFailure(text)
// is told when the WebAssembly cannot be compiled or instantiated.
function wasmInstantiation(base64, onFailure) {
    const compiling = WebAssembly.compile(bytes.fromBase64(base64));
    return (imports, receiveInstance) => {
        compiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
            .catch((error) => onFailure(String(error)));
        return {};
    };
}
