// The least program's page: Run is ready when its program is, as on a program's page.
new ProgramRunner(programSource, (error) => {
    document.getElementById('run').disabled = Boolean(error);
    performance.mark('run-ready');
});
