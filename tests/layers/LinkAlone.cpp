// Linked with every object of one layer and only the layers it declares: a reference to a layer above
// leaves a symbol undefined and fails the build.
int main() {
    return 0;
}
