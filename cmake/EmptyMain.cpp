// A program that does nothing: the platform's rooms link against it to show that each
// resolves every call it makes within itself and the rooms below it.
int main() {
    return 0;
}
