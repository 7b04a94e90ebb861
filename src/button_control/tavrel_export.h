// Symbol visibility of the hover-button control library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(TAVRELCOOLBUTTON_LIBRARY)
#define TAVRELCOOLBUTTON_EXPORT Q_DECL_EXPORT
#else
#define TAVRELCOOLBUTTON_EXPORT Q_DECL_IMPORT
#endif
