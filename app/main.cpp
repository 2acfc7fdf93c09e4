// Entry point. The frame loop arrives with the scene protocol.
int main() { return 0; }
