/*
 * Runs the whole program with the Chinese language texts and settings.
 */
#include "app/ProgramWindows.h"
#include "core/texts/Language.h"

int main(int argc, char** argv)
{
    return kvq::runProgram(argc, argv, kvq::chineseLanguage());
}
