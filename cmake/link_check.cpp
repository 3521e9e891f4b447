// The program of a link check (CMakeLists.txt): all of one library's objects
// and the libraries it declares, so that a call to any other fails to link.
int main() { return 0; }
