/*
 * Binds the default page writer to the process-wide printer.
 */
#include "output/print/OutputPrinter.h"

#include "output/print/Printer.h"

TTVKOutputPrinter::TTVKOutputPrinter() : device_(Printer()) {}
