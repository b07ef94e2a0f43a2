// Linked after a windowed program's code. Its main waits in the message loop (Asyncify), so the
// runtime sees main leave at the first wait, long before it returns: the exit code comes when
// the main form closes, and only then does the program end, with that code.
function endWindowedProgram(code) {
  try {
    exit(code);
  } catch (ended) {
    if (!(ended instanceof ExitStatus))
      throw ended;
  }
  return code;
}

// Where the runtime starts main itself.
addOnPostRun(function() {
  if (Asyncify.currData)
    Asyncify.whenDone().then(endWindowedProgram);
});

// Where the page starts it: Module.runForms(args) resolves with the exit code once it has ended.
Module['runForms'] = function(args) {
  callMain(args || []);
  if (!Asyncify.currData)
    return Promise.resolve(EXITSTATUS);
  return Asyncify.whenDone().then(endWindowedProgram);
};
