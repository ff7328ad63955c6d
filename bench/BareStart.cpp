// A program that does nothing, built with the same compiler options as the rest of its build: in the sanitized
// test build, the start-up and end that no test process can go below.
int main() {
    return 0;
}
