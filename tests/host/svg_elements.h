// A reader of the SVG and HTML the report writes, for tests: its elements
// with their attributes and the text after each start tag. It relies on the
// report escaping every < in text and every " in attribute values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace orb::host {

// One element of the SVG: its tag, its attributes, the text after its start tag.
struct Element {
  std::string tag;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::string raw;  // the start tag as written, between its < and >

  std::string get(const std::string& name) const {
    const auto found = attributes.find(name);
    return found == attributes.end() ? "" : found->second;
  }
  double number(const std::string& name) const {
    const std::string value = get(name);
    EXPECT_FALSE(value.empty()) << tag << " has no " << name;
    return value.empty() ? NAN : std::stod(value);
  }
  bool hasClass(const std::string& name) const {
    const std::string classes = " " + get("class") + " ";
    return classes.find(" " + name + " ") != std::string::npos;
  }
};

inline std::vector<Element> elementsOf(const std::string& svg) {
  static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
  std::vector<Element> elements;
  for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
    const size_t end = svg.find('>', at);
    if (end == std::string::npos) break;
    if (svg[at + 1] == '/') continue;
    const std::string tag = svg.substr(at + 1, end - at - 1);
    Element element;
    element.tag = tag.substr(0, tag.find_first_of(" \n/"));
    element.raw = tag;
    for (std::sregex_iterator it(tag.begin(), tag.end(), attribute), last; it != last; ++it)
      element.attributes[(*it)[1]] = (*it)[2];
    element.text = svg.substr(end + 1, svg.find('<', end) - end - 1);
    elements.push_back(element);
  }
  return elements;
}

inline std::vector<Element> withClass(const std::vector<Element>& elements,
                                      const std::string& name) {
  std::vector<Element> found;
  for (const Element& e : elements)
    if (e.hasClass(name)) found.push_back(e);
  return found;
}

// The <svg> of the chart `id` in a page ("" when there is none).
inline std::string chartOf(const std::string& page, const std::string& id) {
  const size_t at = page.find("<svg class=\"chart\" data-chart=\"" + id + "\"");
  if (at == std::string::npos) return "";
  return page.substr(at, page.find("</svg>", at) + 6 - at);
}

}  // namespace orb::host
