// The program's entry point: runs the one application object the program defines.

#include "platform/ui/winapp.h"

int main(int argc, char** argv) { return RunApplication(argc, argv); }
