#pragma once

#include <QtGlobal>

// The Windows error codes the files layer puts into words, from the system's header, with the
// one MinGW-w64's header lacks.
#ifdef Q_OS_WIN
#include <winerror.h>
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#endif
