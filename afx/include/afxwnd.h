// Windows, dialogs, controls and GDI wrappers. (Filled in with the window classes.)
#pragma once
