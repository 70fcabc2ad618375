// Entry points of other subsystems the parser calls.
#pragma once
#include "inlineasm/inlineasm.h"
#include "treeopt/treeopt.h"
#include "units/unitfile.h"
