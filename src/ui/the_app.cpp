#include "section_app.h"

// The one application object, created when the program starts.
zeq::CSectionApp theApp;
