// SPDX-License-Identifier: MIT
// Json.h - the machine-readable output of the command-line host (--json): one JSON
// document on the output stream, written by the JSON library, never by hand, so that
// names and data holding quotes, line ends or control characters come out escaped.
//
// Texts enter the documents as UTF-8. Registry names and data may hold lone UTF-16
// surrogates, which UTF-8 cannot carry: they become U+FFFD in the document (the human
// form shows them the same way) rather than making the document invalid.
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace cli {

using Json = nlohmann::ordered_json;

// UTF-8 of a UTF-16 text for a JSON document (lone surrogates become U+FFFD). Pure.
std::string JsonText(std::wstring_view text);

// Writes the document and a line end on the output stream (Console.cpp).
void OutJson(const Json& document);

}  // namespace cli
