// SPDX-License-Identifier: MIT
// Services and file information: service control and version-resource texts.
#pragma once

#include "ServiceControl.h"
#include "FileVersionInfo.h"
