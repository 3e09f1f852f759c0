/*
 * Entry point of the Chinese build, running the program in that language.
 */
#include "core/texts/Language.h"
#include "frame/ProgramWindows.h"

int main(int argc, char** argv)
{
    return kvq::runProgram(argc, argv, kvq::chineseLanguage());
}
