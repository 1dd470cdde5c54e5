/*
 * Failure path of need_reference: concatenates the message parts in order and throws them.
 */
#include "present/need_reference.h"

#include <string>

#include "platform/error.h"

void throw_missing_reference(std::initializer_list<std::string_view> text) {
    std::string message;
    for (std::string_view part : text) message += part;
    throw engine::Error(message);
}
