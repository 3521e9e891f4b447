/*
 * Hands the command line to qkt::tool_main, whose result becomes the exit status.
 */
#include "tools/qkt/lib/qkt_tool.h"

int main(int argc, char** argv)
{
    return qkt::tool_main(argc, argv);
}
