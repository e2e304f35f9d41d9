#include "CItemView.h"
