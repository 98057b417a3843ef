// SPDX-License-Identifier: MIT
// Build switches shared by every header of the framework layer.
#pragma once

#ifndef UNICODE
#error "The framework layer is Unicode only: define UNICODE and _UNICODE."
#endif

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <tchar.h>

// AFX_API marks what the framework DLL exports; its own sources define _AFX_BUILD.
#ifdef _AFX_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

// Extension libraries mark their exported classes with AFX_EXT_CLASS after defining
// _AFXEXT while they are built.
#ifdef _AFXEXT
#define AFX_EXT_CLASS __declspec(dllexport)
#else
#define AFX_EXT_CLASS __declspec(dllimport)
#endif

#ifndef PASCAL
#define PASCAL __stdcall
#endif
#define AFXAPI __stdcall

#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#define UNUSED_ALWAYS(x) ((void)(x))
