// The interpreter's commands on the property registry.
#include <cstring>
#include <fstream>

#include "viskor_cui_interpreter.hpp"

namespace viskor_cui {

namespace {

// Groups, comments and callbacks are left out, so a property that passes has one of the value
// types that "set" and "print" handle.
bool IsVariable(Viskor_PropertyType type) {
  return type == VISKOR_PROPERTY_BOOLEAN || type == VISKOR_PROPERTY_STRING ||
         type == VISKOR_PROPERTY_INTEGER || type == VISKOR_PROPERTY_REAL;
}

// Searches the registry in index order and returns the first match. The type is tested before the
// name, so a callback and a variable may share a name without hiding each other; of two variables
// with the same name, only the earlier can be reached. Names must match exactly, including case.
template <class Accept>
Viskor_Property* FindProperty(const char* name, Accept accept) {
  for (std::int32_t i = 0; i < Viskor_GetNPropertys(); ++i) {
    Viskor_Property* property = Viskor_GetProperty(i);
    if (accept(property->type) && std::strcmp(property->name, name) == 0) return property;
  }
  return nullptr;
}

// The item whose label is the word, or -1.
std::int32_t ItemOf(const Viskor_Property* property, const char* word) {
  // Of two items with the same label, the lower index wins.
  for (std::int32_t k = 0; k < property->nItems; ++k)
    if (std::strcmp(property->itemLabels[k], word) == 0) return k;
  return -1;
}

}  // namespace

Viskor_Property* FindVariableProperty(const char* name) {
  return FindProperty(name, IsVariable);
}

Viskor_Property* FindCallbackProperty(const char* name) {
  return FindProperty(name, [](Viskor_PropertyType t) { return t == VISKOR_PROPERTY_CALLBACK; });
}

namespace {

// The variable of that name, or null after the error that says so.
Viskor_Property* VariableOrError(const Interpreter* interpreter, const char* name) {
  // Reports the failure itself, so that "set" and "print" only have to return on null.
  Viskor_Property* property = FindVariableProperty(name);
  if (property == nullptr)
    Interpreter_printError(interpreter, std::string("variable property ") + name + " not found\n");
  return property;
}

}  // namespace

// The property's type decides how the value word is read. Since arguments are split at white
// space, a value is one word: a string containing a space cannot be set from here, and its second
// half would be taken as the next command.
void Interpreter_performSetCommand(Interpreter* interpreter) {
  const char* name = interpreter->arguments[0];
  const char* value = interpreter->arguments[1];
  Viskor_Property* property = VariableOrError(interpreter, name);
  if (property == nullptr) return;
  switch (property->type) {
    case VISKOR_PROPERTY_BOOLEAN:
      // Only these two lower-case words are accepted; with anything else, "1" and "0" included,
      // the variable keeps its value.
      if (std::strcmp(value, "true") == 0)
        *property->booleanValue = 1;
      else if (std::strcmp(value, "false") == 0)
        *property->booleanValue = 0;
      else
        Interpreter_printError(interpreter, "value must be true or false\n");
      return;
    case VISKOR_PROPERTY_STRING:
      Viskor_SetPropertyString(property, value);
      return;
    case VISKOR_PROPERTY_INTEGER:
      // Without items the word is read as a number. With items it is compared with the labels
      // only: given the labels "low", "mid" and "high", the word "mid" stores 1, while the word
      // "1" is refused because no label reads so.
      if (property->nItems == 0) {
        if (!viskor_uims::ScanInteger(value, property->integerValue))
          Interpreter_printError(interpreter, "value must be integer number\n");
      } else {
        const std::int32_t item = ItemOf(property, value);
        // The index is checked before it is stored, so -1 never reaches the variable.
        if (item < 0)
          Interpreter_printError(interpreter, "value is not found in item list\n");
        else
          *property->integerValue = item;
      }
      return;
    case VISKOR_PROPERTY_REAL:
      if (!viskor_uims::ScanReal(value, property->realValue))
        Interpreter_printError(interpreter, "value must be real number\n");
      return;
    // Not reached through VariableOrError, which returns only the four types handled above.
    default:
      return;
  }
}

// A boolean as "true" or "false"; an integer with items as the label of its
// item, or as its number when it names none; otherwise the property's text.
void Interpreter_performPrintCommand(Interpreter* interpreter) {
  const char* name = interpreter->arguments[0];
  const Viskor_Property* property = VariableOrError(interpreter, name);
  if (property == nullptr) return;
  std::ostream& out = *interpreter->out;
  if (property->type == VISKOR_PROPERTY_BOOLEAN) {
    out << (*property->booleanValue ? "true\n" : "false\n");
    return;
  }
  if (property->type == VISKOR_PROPERTY_INTEGER && property->nItems > 0) {
    const std::int32_t item = *property->integerValue;
    // The variable may hold a number outside the item list, so the range is checked before the
    // labels are indexed; such a value falls through to the plain text below. A label printed here
    // is one that "set" accepts back.
    if (0 <= item && item < property->nItems) {
      out << property->itemLabels[item] << "\n";
      return;
    }
  }
  out << Viskor_GetPropertyString(property) << "\n";
}

// Looks among callbacks only, so naming a variable gives the "not found" error.
void Interpreter_performCallCommand(Interpreter* interpreter) {
  const char* name = interpreter->arguments[0];
  const Viskor_Property* property = FindCallbackProperty(name);
  if (property == nullptr) {
    Interpreter_printError(interpreter, std::string("callback property ") + name + " not found\n");
    return;
  }
  // Runs to completion before the next word is read. A callback may start an interpretation of its
  // own, because that one uses a separate record and leaves this one's arguments and status alone.
  property->callback();
}

// The nested file gets a record of its own (lines from 0) and the same output.
void Interpreter_performRunCommand(Interpreter* interpreter) {
  // The name points into the caller's arguments, which stay unchanged during the nested run
  // because the nested record has its own.
  const char* fileName = interpreter->arguments[0];
  std::ifstream in(fileName);
  if (!in) {
    Interpreter_printError(interpreter, std::string(" file ") + fileName + " not found \n");
    return;
  }
  Interpreter nested;
  // Batch mode is used even when "run" was typed at the console, so the script shows no prompts
  // and its errors carry its own line numbers. An "exit" in the script ends only the nested loop,
  // and the caller goes on with its next word.
  Interpreter_initialize(&nested, &in, interpreter->out, 0);
  Interpreter_perform(&nested);
}

void Interpreter_performInfoCommand(Interpreter* interpreter) {
  // Indexed directly by the property's type, so the words must stay in the order of the values of
  // Viskor_PropertyType, and a new type needs a word here.
  static const char* const kindWords[] = {" group ",  " comment ", " callback ", " boolean ",
                                          " string ", " integer ", " real "};
  std::ostream& out = *interpreter->out;
  for (std::int32_t i = 0; i < Viskor_GetNPropertys(); ++i) {
    const Viskor_Property* property = Viskor_GetProperty(i);
    out << kindWords[property->type] << " name: " << property->name << " "
        << " label: " << property->label << " \n";
    // Item lists are printed for integers only; one without items prints just its own line.
    if (property->type != VISKOR_PROPERTY_INTEGER) continue;
    for (std::int32_t k = 0; k < property->nItems; ++k)
      out << " item: " << k << " " << " label: " << property->itemLabels[k] << " \n";
  }
}

// This text is separate from the words matched in Interpreter_putCommand and
// Interpreter_isEndCommand, so a change to the commands must be made here too.
void Interpreter_performHelpCommand(Interpreter* interpreter) {
  *interpreter->out << "Command List\n"
                       "\n"
                       "set <variable name> <value> \n"
                       "\t set the value of the variable as <value> \n"
                       "print <variable name> \n"
                       "\t print the value of the variable \n"
                       "call <callback name> \n"
                       "\t call callback function \n"
                       "run <script file name> \n"
                       "\t run and interpret the script file \n"
                       "draw \n"
                       "\t redraw view \n"
                       "info \n"
                       "\t print all the variables and callbacks \n"
                       "help \n"
                       "\t print this message  \n"
                       "exit | quit \n"
                       "\t return from this interpretation mode  \n"
                       "\n";
}

}  // namespace viskor_cui
