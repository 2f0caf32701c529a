#pragma once
// The eleven structure rules and their descriptors, each defined in the file
// named by its structure code. The engine finds them through the registry
// (structure.h); tests may also call a rule directly.

#include "structures/structure.h"

RuleResult f010400(const Fields& f, const RuleContext& context);
extern const Structure kStructure010400;
RuleResult f010500(const Fields& f, const RuleContext& context);
extern const Structure kStructure010500;
RuleResult f010600(const Fields& f, const RuleContext& context);
extern const Structure kStructure010600;
RuleResult f010900(const Fields& f, const RuleContext& context);
extern const Structure kStructure010900;
RuleResult f011000(const Fields& f, const RuleContext& context);
extern const Structure kStructure011000;
RuleResult f011100(const Fields& f, const RuleContext& context);
extern const Structure kStructure011100;
RuleResult f011700(const Fields& f, const RuleContext& context);
extern const Structure kStructure011700;
RuleResult f012300(const Fields& f, const RuleContext& context);
extern const Structure kStructure012300;
RuleResult f012900(const Fields& f, const RuleContext& context);
extern const Structure kStructure012900;
RuleResult f013000(const Fields& f, const RuleContext& context);
extern const Structure kStructure013000;
RuleResult f013100(const Fields& f, const RuleContext& context);
extern const Structure kStructure013100;
