"""The game's stage set: one entry per level, turned into stage records by `stagetool.py write`.

Maps are drawn one string per board row, row 0 at the top; spaces are ignored (odd rows, which hold
11 cells and sit half a cell to the right, are drawn indented). One character is one cell:

  .  empty cell                       g p r y   green, purple, red, yellow bubble (N1..N4)
  *  random cell, coloured by shares  1 .. 9    cluster group (C1..C9), one colour per digit
  a b c d  bee bubbles Q1..Q4         G P R Y   plug on a green..yellow bubble (N1:P..N4:P)
  w  colourless plug on a random cell (R1:P5)
  m  bomb (R1:M)                      h         honeycomb of a boss stage (R1:F1)
  T U V  honey chips T1..T3 (ring cells are added by `chips`)
  o  honey-chip ring cell (R1:D1)
  i  random cell under ice (R1:O47)   k         random cell under smoke (R1:O49)
  #  stone block O41   %  block O42   &  block O43   =  block O44
  ^  spike block O45   @  tornado O46  $  crystal block O48

A level's `legend` adds characters of its own (for cluster plugs C<d>:P5, cluster bombs C<d>:M and
the like). `marks` puts insect, ice or smoke markers on plain cells chosen with a fixed seed, so the
set is the same on every run. Balls are each level's own; the star thresholds are the level's own when it
sets them, else the ones measured from the stage player's scores (stage_stars.json, written by
`stagetool.py stars`), else an estimate from the board.
"""

import json
import os
import random

COLLECT, PLUG, ENDLESS, BOSS, HONEYCHIP = 1, 2, 3, 4, 5

LEGEND = {
    ".": "0", "g": "N1", "p": "N2", "r": "N3", "y": "N4", "*": "R1",
    "a": "R1:Q1", "b": "R1:Q2", "c": "R1:Q3", "d": "R1:Q4",
    "G": "N1:P", "P": "N2:P", "R": "N3:P", "Y": "N4:P", "w": "R1:P5",
    "m": "R1:M", "h": "R1:F1", "T": "R1:T1", "U": "R1:T2", "V": "R1:T3", "o": "R1:D1",
    "i": "R1:O47", "k": "R1:O49",
    "#": "R1:O41", "%": "R1:O42", "&": "R1:O43", "=": "R1:O44", "^": "R1:O45", "@": "R1:O46",
    "$": "R1:O48",
}
for _d in "123456789":
    LEGEND[_d] = "C" + _d

LEVELS = []


def level(mode, rows, **kw):
    LEVELS.append(dict(mode=mode, rows=rows, **kw))


def chips(rows, *placements):
    """Places honey chips (x, y, char) with their six ring cells into drawn rows."""
    grid = [list(r.replace(" ", "")) for r in rows]
    for x, y, ch in placements:
        grid[y][x] = ch
        ring = ([(x - 1, y), (x + 1, y), (x + 1, y + 1), (x, y + 1), (x + 1, y - 1), (x, y - 1)] if y % 2
                else [(x - 1, y), (x + 1, y), (x - 1, y + 1), (x, y + 1), (x - 1, y - 1), (x, y - 1)])
        for rx, ry in ring:
            grid[ry][rx] = "o"
    return ["".join(r) for r in grid]


# ---- Levels 1-9: aiming, matching, bees; tutorials on 1 to 6 and 8 ----

level(COLLECT, [  # 1: drop four bees hanging under plain groups
    "gggppprrrggg",
    " ggppprrrrgg",
    "pp*gg**rrpp*",
    " p*ggg**rr*p",
    "..a.gg.r.a..",
    " ..a.....a..",
], colours=(34, 33, 33, 0), balls=30, cluster=12, goal=4)

level(COLLECT, [  # 2
    "rrrgggpppgrr",
    " rr*ggpp*pgr",
    "rr**g*pp*ggr",
    " *a*g*ppp*a*",
    ".r..gg.p..g.",
    " a..bb.....a",
], colours=(34, 33, 33, 0), balls=38, cluster=12, goal=5)

level(COLLECT, [  # 3: the swap control
    "ppprrrgggppp",
    " pp*rrggg*pp",
    "p*rr*ggg**pp",
    " rr*a*ggg*pp",
    "r*r..a..g.p.",
    " r.a.....p.a",
    "..a......a..",
], colours=(34, 33, 33, 0), balls=30, cluster=14, goal=6)

level(COLLECT, [  # 4: the fourth colour
    "ggyyyrrrpppg",
    " gyy*rrr*ppg",
    "gg*yy*rr*ppg",
    " *yy*a**rr**",
    "*yy**b**rp**",
    " ay*....*pa.",
    "..y..b...p..",
], colours=(25, 25, 25, 25), balls=32, cluster=16, goal=5)

level(COLLECT, [  # 5: aiming; the cannon starts with two red bubbles
    "rrrpppgggrrr",
    " rr*pp**gg*r",
    "r*rr*pp*ggrr",
    " *rr*a**g*rr",
    "..rr.b.g.rr.",
    " ..ra....r..",
    "...a.....a..",
], colours=(40, 30, 30, 0), balls=30, cluster=14, goal=5)

level(COLLECT, [  # 6: the rainbow booster
    "yyyggpprrryy",
    " yy*gppp*rry",
    "y**ggpp**rry",
    " *a*gp**b*ry",
    "*y**gg*pp*r*",
    " .a.g...p.a.",
    "...c.....b..",
], colours=(25, 25, 25, 25), balls=36, cluster=16, goal=6)

level(COLLECT, [  # 7: cluster groups share one colour
    "111222333444",
    " 11222334444",
    "1155*2233*44",
    " 155**666*44",
    "*55*a*66*b**",
    " 5a...66..b*",
    "..a...c...b.",
], colours=(25, 25, 25, 25), balls=32, cluster=16, goal=6)

level(COLLECT, [  # 8: the first insect is a fly; the cannon starts with two green bubbles
    "gggyyyppprrr",
    " gg*yypp*prr",
    "gg**yy*pp*rr",
    " *ga*y**p*r*",
    "*g*.byy.p*r*",
    " .a..y....a.",
    "..b......c..",
], colours=(30, 25, 25, 20), balls=36, cluster=16, goal=3, marks=[(1, 3)])

level(COLLECT, [  # 9: mostly random cells; all four bee kinds
    "************",
    " ***********",
    "****a**b****",
    " **c*****d**",
    "***.****.***",
    " *a**...**b*",
    "..*c....d*..",
], colours=(34, 33, 33, 0), balls=34, cluster=18, goal=4)

# ---- Levels 10-20: plugs, blocks, the long guide, bombs, the first endless stages ----

level(PLUG, [  # 10: plugs hang from the ceiling
    "G.P.R.G.P.R.",
    " gppprrrrggp",
    "ggpp**rr**gg",
    " *pp*rrr*gg*",
    "****pp**rr**",
    " **..***..**",
], colours=(34, 33, 33, 0), balls=28, cluster=14, goal="P1:P2:P3,6")

level(COLLECT, [  # 11: stone blocks
    "yyyrrrgggppp",
    " yy#rrgg#gpp",
    "y**#*rg*#*pp",
    " *y*a***gb*p",
    "**y*.**g.*p*",
    " a.*.....*.a",
    "..b......c..",
], colours=(25, 25, 25, 25), balls=34, cluster=16, goal=6)

level(COLLECT, [  # 12: the long aim guide; bees deep in a narrow shaft
    "gggpp..rryyy",
    " gpp*...*ryy",
    "gg*pa..b*ryy",
    " g*pp...rr*y",
    "*ggc*..*dyy*",
    " .a*....*b..",
], colours=(25, 25, 25, 25), balls=40, cluster=16, goal=3)

level(PLUG, [  # 13: all four plug colours
    "GP..RY..GP..",
    " gppyrrryggp",
    "gp**yyrr**gp",
    " *p*yr**gg**",
    "**pp**yy**rr",
    " ***rr**gg**",
    "..*..**..*..",
], colours=(25, 25, 25, 25), balls=34, cluster=16, goal="P1:P2:P3:P4,6")

level(COLLECT, [  # 14: bombs
    "rrrgggyyyppp",
    " rr*gmyy*ypp",
    "r**gg*yy*m*p",
    " *ram***yb*p",
    "*r*.*gg*.p**",
    " .a....m..b.",
    "...c....a...",
], colours=(25, 25, 25, 25), balls=34, cluster=16, goal=4)

level(COLLECT, [  # 15: beetles
    "pppyyyrrrggg",
    " pp*yy**rrgg",
    "p**yy**rr*gg",
    " *pa*y**b*g*",
    "**p**yy**g**",
    " .a*..**.c*.",
    "..b......d..",
], colours=(25, 25, 25, 25), balls=38, cluster=18, goal=3, marks=[(2, 3)])

level(ENDLESS, [  # 16: drop bubbles into the middle pot
    "ggrrppyyggrr",
    " grrppyyyggr",
    "**rr**yy**pp",
    " **pp***gg**",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=43, cluster=20, goal="H3,8")

level(COLLECT, [  # 17: ants and a second kind of block
    "gggrrr%%pppy",
    " gg*rrr%pp*y",
    "g**r*%%*pp*y",
    " *ga*r**b*py",
    "**g.**r*.*y*",
    " a..*%....c.",
    "..b.....d...",
], colours=(25, 25, 25, 25), balls=34, cluster=18, goal=5, marks=[(3, 3)])

level(PLUG, [  # 18: colourless plugs on cluster and random cells
    "xGwxPwxRwxYw",
    " 112233344**",
    "11*22*33*44*",
    " 1**2***3**4",
    "************",
    " **..***..**",
], colours=(25, 25, 25, 25), balls=44, cluster=18, goal="P5:P1:P5:P2:P5:P3:P5:P4,12",
      legend={"x": "C5:P5"})

level(COLLECT, [  # 19: larvae
    "yyyppprrrggg",
    " yy*pp**rrgg",
    "y***ppp**ggg",
    " *ya*p**b*g*",
    "**y*.pp.*g**",
    " .a*..**.c*.",
    "..b......d..",
], colours=(25, 25, 25, 25), balls=60, cluster=18, goal=2, marks=[(5, 1)])

level(ENDLESS, [  # 20: the two outer pots
    "pprryyggpprr",
    " prryygggppr",
    "************",
    " **yy***rr**",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=61, cluster=20, goal="H1:H5,8", marks=[(1, 2), (3, 1)])

# ---- Levels 21-30: the first boss, the hammer, ice, scorpions, the fireball, honey chips ----

level(BOSS, [  # 21: the queen; three honeycombs among the bubbles
    "ggpprryyggpp",
    " gpprryyyggp",
    "**h*****h***",
    " ***********",
    "*****h******",
    " ***********",
    "************",
    " ***.....***",
], colours=(25, 25, 25, 25), balls=48, cluster=20, goal="0,2")

level(COLLECT, [  # 22: the hammer; third kind of block
    "rrr&gggy&ppp",
    " rr&gg**y&pp",
    "r****g****pp",
    " *ra*g**b*p*",
    "**r.**g*.p**",
    " .a*...*.c*.",
    "..b......d..",
], colours=(34, 33, 33, 0), balls=50, cluster=18, goal=2)

level(PLUG, [  # 23: ice
    "G.Y.p.r.g.y.",
    " gyypppiirrg",
    "g*iy*pp*ir*g",
    " **yy***rr**",
    "**i***i***i*",
    " ***********",
    "..*..**..*..",
], colours=(25, 25, 25, 25), balls=40, cluster=18, goal="P1:P4:P2:P3,2", marks=[(47, 3)])

level(COLLECT, [  # 24: scorpions
    "pppgggyyyrrr",
    " pp*gg**yyrr",
    "p**gg**yy*rr",
    " *pa*g**b*r*",
    "**p**gg**r**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=36, cluster=18, goal=3, marks=[(4, 3)])

level(ENDLESS, [  # 25: flybugs; the two inner pots
    "yyggrrppyygg",
    " yggrrpppyyg",
    "************",
    " **pp***gg**",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(25, 25, 25, 25), balls=46, cluster=20, goal="H2:H4,6", marks=[(6, 3)])

level(COLLECT, [  # 26: the fireball; the cannon starts with a green bubble
    "ggg=rrrp=yyy",
    " gg=rr**p=yy",
    "g****r****yy",
    " *ga*r**b*y*",
    "**g.**r*.y**",
    " .a*...*.c*.",
    "..b......d..",
], colours=(30, 25, 25, 20), balls=42, cluster=18, goal=2)

level(HONEYCHIP, chips([  # 27: one honey chip
    "ggpprryyggpp",
    " gpprryyyggp",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (5, 4, "T")), colours=(25, 25, 25, 25), balls=30, cluster=18, goal="0,1")

level(COLLECT, [  # 28: ladybugs riding cluster bubbles
    "111222333444",
    " 11x22yy33z4",
    "11**22**33*4",
    " *1a*2**b*3*",
    "**1.**2*.3**",
    " .a*..**.c*.",
    "..b......d..",
], colours=(25, 25, 25, 25), balls=36, cluster=18, goal=3,
      legend={"x": "C1:O8", "y": "C2:O8", "z": "C3:O8"})

level(PLUG, [  # 29: cicadas
    "R.G.Y.P.R.G.",
    " rggyypppprr",
    "r**gg**yy**p",
    " *rr****gg**",
    "************",
    " ***********",
    "..*..**..*..",
], colours=(25, 25, 25, 25), balls=42, cluster=18, goal="P3:P1:P4:P2,6", marks=[(9, 3)])

level(BOSS, [  # 30: the queen plants flies
    "yyggpprryygg",
    " ygpprrryygg",
    "***h****h***",
    " ***********",
    "**h******h**",
    " ***********",
    "************",
    " ***.....***",
], colours=(25, 25, 25, 25), balls=46, cluster=20, goal="1,2")

# ---- Levels 31-40: more insects and blocks, turning chips, the first spiders ----

level(COLLECT, [  # 31: butterflies
    "rrryyygggppp",
    " rr*yy**ggpp",
    "r**yy**gg*pp",
    " *ra*y**b*p*",
    "**r**yy**p**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=36, cluster=18, goal=4, marks=[(10, 3)])

level(HONEYCHIP, chips([  # 32: two chips
    "ppggyyrrppgg",
    " pggyyrrrppg",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (3, 2, "U"), (8, 6, "T")), colours=(25, 25, 25, 25), balls=34, cluster=20, goal="0,2")

level(ENDLESS, [  # 33: mosquitoes
    "ggppyyrrggpp",
    " gppyyrrrggp",
    "************",
    " **rr***yy**",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=48, cluster=22, goal="H3:H1,7", marks=[(11, 1)])

level(COLLECT, [  # 34: fireflies and spikes
    "yyy^ggg^rrrp",
    " yy*gg***rrp",
    "y****g****pp",
    " *ya*g**b*p*",
    "**y.**g*.p**",
    " .a*...*.c*.",
    "..b..d...a..",
], colours=(34, 33, 33, 0), balls=52, cluster=18, goal=2, marks=[(12, 1)])

level(PLUG, [  # 35: stink bugs
    "Y.R.G.P.Y.R.",
    " yrrggppppyy",
    "y**rr**gg**p",
    " *yy****rr**",
    "************",
    " ***********",
    "..*..**..*..",
], colours=(25, 25, 25, 25), balls=42, cluster=18, goal="P4:P3:P1:P2,6", marks=[(13, 1)])

level(HONEYCHIP, chips([  # 36: a chip that turns
    "rryyggpprryy",
    " ryyggppprry",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (6, 3, "V")), colours=(25, 25, 25, 25), balls=32, cluster=20, goal="0,1")

level(COLLECT, [  # 37: moths and tornado cells
    "gggpp@yyrrr.",
    " gg*p@yyy*rr",
    "g**pp*@y**rr",
    " *ga*p**b*r*",
    "**g.**p*.r**",
    " .a*...@.c*.",
    "..b..d...a..",
], colours=(34, 33, 33, 0), balls=74, cluster=18, goal=3, marks=[(14, 1)])

level(ENDLESS, [  # 38: dung beetles
    "rrggppyyrrgg",
    " rggppyyyrrg",
    "************",
    " **yy***pp**",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(25, 25, 25, 25), balls=40, cluster=22, goal="H2:H3:H4,8", marks=[(15, 2)])

level(COLLECT, [  # 39: mites and cluster bombs
    "111222333444",
    " 11*222x33*4",
    "11**2**3*x44",
    " *1a*2**b*4*",
    "**1.**2*.4**",
    " .a*...x.c*.",
    "..b..d...a..",
], colours=(34, 33, 33, 0), balls=40, cluster=18, goal=4, marks=[(16, 1)],
      legend={"x": "C6:M"})

level(BOSS, [  # 40: a spider arrives in the corner; the queen recolours
    "ppyyggrrppys",
    " pyyggrrrppy",
    "**h******h**",
    " ***********",
    "*****hh*****",
    " ***********",
    "************",
    " ***.....***",
], colours=(25, 25, 25, 25), balls=48, cluster=20, goal="0,3", legend={"s": "N4:O7"})

# ---- Levels 41-50: spiders, smoke, stick insects, dragonflies, crystals ----

level(COLLECT, [  # 41: a spider and smoke
    "rrrgggkyypps",
    " rr*gggkyypp",
    "r**gg*k*y*pp",
    " *ra*g**b*p*",
    "..r.*.g*.p..",
    " .a....c.d..",
], colours=(25, 25, 25, 25), balls=40, cluster=18, goal=3, legend={"s": "N2:O7"})

level(HONEYCHIP, chips([  # 42: a plain chip and a turning chip
    "ggrryyppggrr",
    " grryypppggr",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (3, 2, "V"), (7, 6, "T")), colours=(25, 25, 25, 25), balls=36, cluster=20, goal="0,2")

level(PLUG, [  # 43: stick insects
    "P.G.R.Y.P.G.",
    " pggrryyyypp",
    "p**gg**rr**y",
    " *pp****gg**",
    "************",
    " ***********",
    "************",
    " ..*.....*..",
], colours=(25, 25, 25, 25), balls=42, cluster=18, goal="P2:P1:P3:P4,6", marks=[(17, 2)])

level(COLLECT, [  # 44: dragonflies and crystal blocks
    "yyy$rrr$gggp",
    " yy*rr***ggp",
    "y****r****pp",
    " *ya*r**b*p*",
    "**y.**r*.p**",
    " .a*...*.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=79, cluster=18, goal=2, marks=[(18, 2)])

level(ENDLESS, [  # 45: ants and flybugs; three target pots
    "yyrrggppyyrr",
    " yrrggpppyyr",
    "************",
    " **gg***pp**",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=57, cluster=22, goal="H1:H3:H5,13", marks=[(3, 2), (6, 2)])

level(COLLECT, [  # 46: smoke on colour bubbles; empty markers
    "pppyyygggrrr",
    " pp*yy**ggrr",
    "p**yy**gg*rr",
    " *pa*y**b*r*",
    "**p**yy**r**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=44, cluster=18, goal=2, marks=[(49, 4), (19, 2)])

level(HONEYCHIP, chips([  # 47: two plain chips
    "yyppggrryypp",
    " yppggrrryyp",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (8, 2, "U"), (3, 6, "U")), colours=(25, 25, 25, 25), balls=36, cluster=20, goal="0,2")

level(PLUG, [  # 48: plugs under ice
    "G.R.Y.P.G.r.",
    " gr*yyyy*pgg",
    "g*irr*iyy*ip",
    " **gg***rr**",
    "************",
    " ***********",
    "************",
    " ..*.....*..",
], colours=(25, 25, 25, 25), balls=46, cluster=18, goal="P1:P3:P4:P2,5", marks=[(47, 2), (2, 2)])

level(COLLECT, [  # 49
    "gggrrrpppyyy",
    " gg*rr**ppyy",
    "g**rr**pp*yy",
    " *ga*r**b*y*",
    "**g**rr**y**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(34, 33, 33, 0), balls=36, cluster=18, goal=4, marks=[(1, 2), (3, 2)])

level(BOSS, [  # 50: the queen plants ants
    "ggyyrrppggyy",
    " gyyrrpppggy",
    "**h***h**h**",
    " ***********",
    "****h*******",
    " ***********",
    "************",
    " ***********",
    "***......***",
], colours=(25, 25, 25, 25), balls=54, cluster=22, goal="3,2", marks=[(7, 1)])

# ---- Levels 51-64: mixed stages ----

level(COLLECT, [  # 51: every kind of bee
    "gggppprrrggg",
    " ggppprrrrgg",
    "pp*gg**rrpp*",
    " p*ggg**rr*p",
    "..a.gb.rc.d.",
    " ..b..c..da.",
], colours=(34, 33, 33, 0), balls=40, cluster=20, goal=4, marks=[(8, 2), (2, 1)])

level(ENDLESS, [  # 52: ladybugs and mosquitoes
    "ppggrryyppgg",
    " pggrryyyppg",
    "************",
    " **yy***rr**",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(25, 25, 25, 25), balls=54, cluster=22, goal="H2:H4,8", marks=[(8, 2), (11, 2), (2, 1)])

level(HONEYCHIP, chips([  # 53: three chips
    "rryyggpprryy",
    " ryyggppprry",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
], (2, 2, "T"), (9, 2, "U"), (5, 7, "V")), colours=(25, 25, 25, 25), balls=40, cluster=22, goal="0,3")

level(PLUG, [  # 54: beetles and cicadas
    "Y.P.G.r.y.p.",
    " ypp*ggg*rry",
    "y**pp**gg**r",
    " *yy****pp**",
    "************",
    " ***********",
    "************",
    " ..*.....*..",
], colours=(25, 25, 25, 25), balls=53, cluster=18, goal="P4:P2:P1:P3,3", marks=[(2, 2), (9, 2)])

level(COLLECT, [  # 55: butterflies and moths
    "yyypppgggrrr",
    " yy*pp**ggrr",
    "y**pp**gg*rr",
    " *ya*p**b*r*",
    "**y**pp**r**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=36, cluster=18, goal=2, marks=[(10, 2), (14, 2)])

level(BOSS, [  # 56: the queen spreads smoke
    "rrppggyyrrpp",
    " rppggyyyrrp",
    "**h******h**",
    " ***********",
    "***h****h***",
    " ***********",
    "************",
    " ***********",
    "***......***",
], colours=(25, 25, 25, 25), balls=46, cluster=22, goal="49,3", marks=[(7, 1), (4, 2)])

level(ENDLESS, [  # 57: dung beetles and stick insects
    "ggrryyppggrr",
    " grryypppggr",
    "************",
    " **pp***yy**",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=60, cluster=22, goal="H3,6", marks=[(15, 1), (17, 1), (4, 1)])

level(HONEYCHIP, chips([  # 58: a turning chip above a plain one
    "ppyyrrggppyy",
    " pyyrrgggppy",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
], (6, 2, "V"), (4, 6, "U")), colours=(25, 25, 25, 25), balls=38, cluster=22, goal="0,2")

level(COLLECT, [  # 59: a crowded stage
    "11#22%33&44*",
    " 11*22**33*4",
    "1**2**3**4**",
    " *1a*2**b*4*",
    "**m.****.i**",
    " .a*...*.c*.",
    "..b..d...a..",
], colours=(34, 33, 33, 0), balls=38, cluster=20, goal=2, marks=[(3, 1), (12, 1), (16, 1)])

level(BOSS, [  # 60: the queen plants ladybugs; spiders about
    "yyrrppggyyrr",
    " yrrppgggyyr",
    "***h****h***",
    " ***********",
    "**h**hh**h**",
    " ***********",
    "************",
    " ***********",
    "***......***",
], colours=(34, 33, 33, 0), balls=44, cluster=22, goal="8,2", marks=[(7, 2)])

level(COLLECT, [  # 61
    "pppgggrrryyy",
    " pp*gg**rryy",
    "p**gg**rr*yy",
    " *pa*g**b*y*",
    "**p**gg**y**",
    " .a*..**.c*.",
    "..b..d...a..",
], colours=(25, 25, 25, 25), balls=36, cluster=18, goal=4, marks=[(4, 2), (13, 1)])

level(PLUG, [  # 62: a long climb to the beehives
    "R.Y.G.P.R.s.",
    " ryy*ggg*ppr",
    "r**yy**gg**p",
    " *rr****yy**",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ..*.....*..",
], colours=(25, 25, 25, 25), balls=58, cluster=20, goal="P3:P4:P1:P2,5", marks=[(6, 2)],
      legend={"s": "N4:O7"})

level(ENDLESS, [  # 63: one target pot, many insects
    "rrppyyggrrpp",
    " rppyygggrrp",
    "************",
    " **gg***yy**",
    "************",
    " ***********",
    "************",
    " ***********",
    "************",
    " ***********",
], colours=(34, 33, 33, 0), balls=72, cluster=24, goal="H2,5", marks=[(1, 2), (9, 2), (18, 1)])

level(BOSS, [  # 64: the queen plants beetles
    "ggppyyrrggpp",
    " gppyyrrrggp",
    "**h**h**h***",
    " ***********",
    "****h**h****",
    " ***********",
    "************",
    " ***********",
    "***......***",
], colours=(25, 25, 25, 25), balls=58, cluster=24, goal="2,3", marks=[(7, 2), (12, 1)])


# ---- building the records ----

def _cells(plan):
    legend = dict(LEGEND, **plan.get("legend", {}))
    rows = []
    for y, drawn in enumerate(plan["rows"]):
        text = drawn.replace(" ", "")
        width = 12 if y % 2 == 0 else 11
        if len(text) != width:
            raise ValueError("row %d is %d cells, not %d: %r" % (y, len(text), width, drawn))
        rows.append([legend[ch] for ch in text])
    return rows


def _mark(rows, plan, seed):
    """Puts each (marker, count) of the marker list on plain cells below the top row, chosen with the seed."""
    rng = random.Random(seed)
    for marker, count in plan.get("marks", []):
        free = [(x, y) for y, row in enumerate(rows) for x, c in enumerate(row)
                if y >= 1 and ":" not in c and c != "0"]
        for x, y in rng.sample(free, count):
            rows[y][x] = "%s:O%d" % (rows[y][x], marker)


def _round500(v):
    return max(500, int(round(v / 500.0)) * 500)


def _record(number, plan):
    rows = _cells(plan)
    _mark(rows, plan, 1000 + number)
    flat = [c for row in rows for c in row]
    counted = sum(1 for c in flat if c.startswith(("N", "C")) or c == "R1" or
                  (c.startswith("R1:O") and int(c[4:]) not in (41, 42, 43, 44, 45, 46, 48)) or c == "R1:P5")
    goals = sum(1 for c in flat if c.startswith(("R1:Q", "R1:F1", "R1:T")))
    specials = sum(1 for c in flat if c.endswith((":P", ":P5")))
    mode = plan["mode"]
    goal = plan["goal"]
    if mode == COLLECT:
        bees = sum(1 for c in flat if c.startswith("R1:Q"))
        pot = "%d,%d" % (bees, goal)
    else:
        pot = goal
    # Points: about 20 per pop and 500 per dropped bubble, 500 per goal item, 1000 per special bubble.
    estimate = counted * 260 + goals * 500 + specials * 1000
    if mode == ENDLESS:
        estimate += int(pot.split(",")[-1]) * 400
    demand = 1.0 + 0.004 * number
    s1, s2, s3 = (_round500(estimate * f * demand) for f in (0.25, 0.5, 0.8))
    s2, s3 = max(s2, s1 + 500), max(s3, s2 + 1000)
    stars = plan.get("stars") or _MEASURED_STARS.get(str(number)) or (s1, s2, s3)
    g, p, r, y = plan["colours"]
    chapter = (number - 1) // 10
    return {
        "gid": str(number),
        "balls": str(plan["balls"]),
        "star_point_1": str(stars[0]),
        "star_point_2": str(stars[1]),
        "star_point_3": str(stars[2]),
        "star_reward_1": "5",
        "star_reward_2": "10",
        "star_reward_3": "20",
        "bgm_bid": "2" if mode == BOSS else "1",
        "map_data": "/".join(",".join(row) for row in rows),
        "cluster_count": str(plan["cluster"]),
        "color_count": "N1:%d,N2:%d,N3:%d,N4:%d" % (g, p, r, y),
        "pot_count": pot,
        "controller": mode,
        "pos_x": str([1, 2, 3, 2][number % 4]),
        "pos_y": str(number + chapter),
    }


# The star thresholds measured from the stage player's scores (stagetool.py stars), when present.
try:
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "stage_stars.json"), encoding="utf-8") as _f:
        _MEASURED_STARS = json.load(_f)
except FileNotFoundError:
    _MEASURED_STARS = {}


def build_records():
    return [_record(n, plan) for n, plan in enumerate(LEVELS, start=1)]
