#include "frame/Worksheet.h"
