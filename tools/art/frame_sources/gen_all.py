import subprocess, sys
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'art')
for script, group in [('frame.py', 'frame'), ('loading.py', 'loading'), ('effects.py', 'effects'),
                      ('overlays.py', 'overlays'), ('endless.py', 'endless'),
                      ('hero.py', 'hero'), ('loot.py', 'loot'), ('foes.py', 'foes'), ('objects.py', 'objects'),
                      ('swamp.py', 'swamp'),
                      ('desert.py', 'desert'),
                      ('combat.py', 'combat'), ('levelflow.py', 'levelflow'),
                      ('menus.py', 'menus'), ('newgame.py', 'newgame'),
                      ('abilities.py', 'abilities'),
                      ('status.py', 'status'),
                      ('chests.py', 'chests'),
                      ('classes.py', 'classes'), ('companions.py', 'companions'),
                      ('death.py', 'death'),
                      ('worldmap.py', 'worldmap'),
                      ('bosses.py', 'bosses'),
                      ('caravan.py', 'caravan'),
                      ('bosses_ruins.py', 'bosses_ruins'),
                      ('objects_ruins.py', 'objects_ruins'),
                      ('bosses_sea.py', 'bosses_sea'),
                      ('caravan_money.py', 'caravan_money'),
                      ('intro.py', 'intro'),
                      ('ending.py', 'ending'),
                      ('story.py', 'story'),
                      ('graveyard.py', 'graveyard')]:
    subprocess.check_call([sys.executable, script, '%s/%s' % (ROOT, group)])
