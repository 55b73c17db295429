#include "platform/app.h"

// The program's entry point is the framework's: it hands over to the application object.
int main(int argc, char** argv) { return zeq::AfxWinMain(argc, argv); }
