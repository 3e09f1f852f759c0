#include "frame/ChildWindow.h"
