// A program that only links: the layer whose every object is linked into it
// must find all it calls in the layers it may use.
int main() { return 0; }
