#include "core/Language.h"
#include "frame/WinMain.h"

int main(int argc, char** argv)
{
    return kvq::runProgram(argc, argv, kvq::chineseLanguage());
}
