// Stands in for the program's script on the page of a program that the web build did not build.
var programSource = null;
var programWasm = null;
