"""Builds the upgrade shop's part of the scene: assets/scenes/office/shop.json, drawn by the models
of assets/models (tools/models/). Run from anywhere:  python3 tools/shop_scene.py  (standard
library only).

The three upgrade lines stand in the front office: the detective's desk set at the origin (each
item is a desk, child 0, and the chair behind it, child 1, with the detective sitting on it facing
+z), the decor along the left wall (x = -3), the interrogation tables against the right wall
(x = +3). A decor item holds its new piece as child 0 and repeats the pieces of the levels before
it, so that each item alone shows the whole set. View markers sit under the unrotated root
"/ShopViews", because the camera takes a marker's local angles as world angles; their headings lie
within the drag turning's range of 135 to 203 degrees. The shop panel and the problem dialog live
on "/ShopCanvas" (sort order 12, above the case canvas); the main menu's upgrades button and the
camera's view script belong to caseflow.json.
"""

import json
import ui_kit as kit
import os

import model_parts

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))


def model(name, file, node=None, pos=None, rot=None, active=None, scale=None, components=None, children=None):
    """An object drawing one model mesh at scale 1 in its frame (or at `scale`, grown by the shop)."""
    o = {'name': name}
    if active is not None: o['active'] = active
    if pos: o['position'] = pos
    if rot: o['rotation'] = rot
    if scale is not None: o['scale'] = scale
    o['components'] = [model_parts.renderer(file, node)] + (components or [])
    if children: o['children'] = children
    return o


def placed(file, node, pos, **kw):
    """A model's node at the place the scene gives it, checked against the file."""
    model_parts.check_place(file, node, pos)
    return model(node, file, node, pos=pos, **kw)

def group(name, children, pos=None, rot=None, active=None, scale=None, components=None):
    o={'name':name}
    if active is not None: o['active']=active
    if pos: o['position']=pos
    if rot: o['rotation']=rot
    if scale is not None: o['scale']=scale
    if components: o['components']=components
    o['children']=children
    return o

# Furniture: the detective's desk set. The desk is child 0 (centred at the origin, top at 0.75),
# the chair behind it child 1 (the detective sits on it facing +z).
CHAIR_Z=-0.62
def globe(name, pos, rot=None):
    """The floor globe (stand and earth, as the office's own globe is built)."""
    return group(name, [model('Stand', 'globe.glb', 'Stand'), model('Earth', 'globe.glb', 'Earth', pos=[0, 1.05, 0], rot=[23, 0, 0])],
                 pos=pos, rot=rot)

# Past the golden desk each item adds one piece to the set and keeps the ones before it, drawn by
# models the office already has; the pieces hang under the desk, so they pop in with it.
DESK_TOP = 0.79
DESK_EXTRAS = [
    ('Trophy', lambda: model('Trophy', 'revealed_trophy.glb', pos=[-0.7, DESK_TOP + 0.02, 0.15])),
    ('RecipeBook', lambda: model('RecipeBook', 'revealed_recipe_book.glb', pos=[0.45, DESK_TOP + 0.17, 0.2], rot=[0, -20, 0])),
    ('GoldBars', lambda: model('GoldBars', 'revealed_gold_bars.glb', pos=[-0.3, DESK_TOP + 0.025, 0.25])),
    ('Globe', lambda: globe('Globe', [1.45, 0, 0.1])),
    ('VisitorChair', lambda: model('VisitorChair', 'customer_chair_2.glb', pos=[1.2, 0, 0.95], rot=[0, 200, 0])),
    ('CoinSign', lambda: model('CoinSign', 'coin_sign.glb', pos=[0, 2.0, -1.55], rot=[90, 0, 0])),
]
FURN=['Crates','WoodenTable','DrawerDesk','OfficeDesk','ExecutiveDesk','GlassDesk','GoldenDesk']+[n for n,_ in DESK_EXTRAS]
def desk_set(i, n):
    top = min(i, 6)
    file = 'desk_%d_%s.glb' % (top, FURN[top].lower())
    desk = placed(file, 'Desk', [0, 0, 0])
    extras = [make() for _, make in DESK_EXTRAS[:max(0, i - 6)]]
    if extras: desk['children'] = extras
    return group('%d_%s' % (i, n), [desk, placed(file, 'Chair', [0, 0, CHAIR_Z])], active=False)
furniture_items=[desk_set(i, n) for i,n in enumerate(FURN)]

# Decor along the left wall (x = -3): item i holds piece i as its child 0, then the pieces before
# it, so the decor grows level by level and each item alone shows the whole set.
# After the rug the wall fills up towards the door and the back of the room, with more of the
# office's own furniture.
PIECES=[('Plant','decor_plant.glb',[0.4,0,1.5]),('Painting','decor_painting.glb',[0.08,1.65,-0.1]),
        ('FloorLamp','decor_floor_lamp.glb',[0.35,0,0.75]),('Bookshelf','decor_bookshelf.glb',[0.2,0,-1.1]),
        ('Rug','decor_rug.glb',[1.15,0,0.1]),('Globe',None,[0.5,0,2.4]),
        ('Armchair','customer_chair_2.glb',[0.45,0,3.2]),('Landscape','decor_painting.glb',[0.08,1.65,2.8]),
        ('Palm','decor_plant.glb',[0.45,0,-2.0]),('ReadingChair','customer_chair_1.glb',[0.45,0,4.0]),
        ('ReadingLamp','decor_floor_lamp.glb',[0.35,0,3.65]),('Library','decor_bookshelf.glb',[0.2,0,-2.95]),
        ('Trophy','revealed_trophy.glb',[0.2,2.05,-1.1])]
PIECE_ROTATION={'Armchair':[0,90,0],'ReadingChair':[0,90,0]}
PIECE_SCALE={'Palm':[1.3,1.3,1.3],'Trophy':[1.6,1.6,1.6]}
def piece(i):
    name, file, pos = PIECES[i]
    if file is None: return globe(name, pos)
    return model(name, file, pos=pos, rot=PIECE_ROTATION.get(name), scale=PIECE_SCALE.get(name))

DECOR=[name for name,_,_ in PIECES]
decor_items=[]
for i,n in enumerate(DECOR):
    parts=[piece(i)]+[piece(j) for j in range(i)]
    decor_items.append(group('%d_%s'%(i,n),parts,active=False,components=[
        {'component':'SceneTween','id':'closedecor','property':'punchScale','to':[0.06,0.06,0.06,0],
         'duration':0.1,'vibrato':1,'elasticity':0.5}]))

# Interrogation tables against the right wall (x = +3), each scaled whole from the floor.
# Past the recorder table each item adds one piece of the interrogator's kit and keeps the ones
# before it; the pieces hang under the table, so the item still grows whole from the floor.
TABLE_TOP = 0.76
TABLE_EXTRAS = [
    ('Files', lambda: model('Files', 'revealed_recipe_scroll.glb', pos=[-0.15, TABLE_TOP + 0.07, -0.22], rot=[0, 10, 0])),
    ('Evidence', lambda: model('Evidence', 'revealed_gold_bars.glb', pos=[0.4, TABLE_TOP + 0.025, 0.2])),
    ('StandingLamp', lambda: model('StandingLamp', 'decor_floor_lamp.glb', pos=[0.95, 0, -0.25])),
    ('WitnessChair', lambda: model('WitnessChair', 'customer_chair_0.glb', pos=[0, 0, 0.75], rot=[0, 180, 0])),
    ('Trophy', lambda: model('Trophy', 'revealed_trophy.glb', pos=[-0.5, TABLE_TOP + 0.02, 0.22])),
    ('Globe', lambda: globe('Globe', [-1.0, 0, -0.55])),
    ('CaseBook', lambda: model('CaseBook', 'revealed_recipe_book.glb', pos=[0.1, TABLE_TOP + 0.17, 0.3], rot=[0, 15, 0])),
    ('Necklace', lambda: model('Necklace', 'revealed_pearl_necklace.glb', pos=[0.55, TABLE_TOP + 0.165, -0.2])),
]
TABLES=['FoldingTable','SteelTable','LampTable','ShackleTable','RecorderTable']+[n for n,_ in TABLE_EXTRAS]
def table_item(i, n):
    top = min(i, 4)
    extras = [make() for _, make in TABLE_EXTRAS[:max(0, i - 4)]]
    return model('%d_%s'%(i,n),'table_%d_%s.glb'%(top,TABLES[top].lower()),scale=[0,0,0],children=extras or None)
table_items=[table_item(i, n) for i,n in enumerate(TABLES)]

def effects(color):
    def ps(name, count, life, speed, size, c):
        return {'name':name,'components':[{'component':'ParticleSystem','duration':0.5,'loop':False,'playOnAwake':False,
                'startLifetime':life,'startSpeed':speed,'startSize':size,'startColor':c,'maxParticles':100,
                'emission':{'enabled':True,'rateOverTime':0,'bursts':[{'time':0,'count':count}]}}]}
    return group('Effects',[ps('Sparkles',40,0.8,3.0,0.08,color),ps('Puff',16,0.6,1.2,0.3,'#FFFFFFC0')],pos=[0,0.9,0])

shop_children=[
    group('Furniture',[group('Items',furniture_items),effects('#FFD54AFF')]),
    group('Decor',[group('Items',decor_items),effects('#9BE27AFF')],pos=[-2.9,0,-0.5]),
    group('Tables',[group('Items',table_items),effects('#7FC8FFFF')],pos=[2.35,0,2.6],rot=[0,-90,0]),
    {'name':'Camera Target','position':[0,0.9,0]},
]

# The office around the desk: floor, walls, door frame, window and ceiling lamp, and the detective
# in the desk chair (its bind pose is seated at the desk).
ROOM_PARTS=[('Floor',[0,-0.05,1]),('LeftWall',[-3.05,1.5,1]),('RightWall',[3.05,1.5,1]),('BackWall',[0,1.5,-4.2]),
            ('FrontWallL',[-1.85,1.5,6.2]),('FrontWallR',[1.85,1.5,6.2]),('Lintel',[0,2.6,6.2]),
            ('SkirtingL',[-2.99,0.06,1]),('SkirtingR',[2.99,0.06,1]),('DoorFrame',[0,0,6.2]),
            ('Window',[3.05,1.55,0.8]),('CeilingLamp',[0,2.7,-0.3])]
# The model has no ceiling; a plain one closes the room over the walls (3 m high), so that a view
# looking up never sees past them.
CEILING={'name':'Ceiling','position':[0,3.0,1],'rotation':[180,0,0],'scale':[0.62,1,1.04],
         'components':[{'component':'MeshRenderer','mesh':'plane','materials':['office/ceiling'],'castShadows':False}]}
room=group('Room',[placed('office_room.glb', n, pos) for n, pos in ROOM_PARTS]+[CEILING])
detective={'name':'Detective','position':[0,0,CHAIR_Z],'components':[model_parts.renderer(
    'detective.glb', skinned=True, overrides={'Face': model_parts.face_material('detective.glb', 'faces/detective')})]}
office=group('Office',[room,detective])

views=group('ShopViews',[
    {'name':'CustomerView','position':[0,1.7,-3.5],'rotation':[12,0,0]},
    # The whole desk set in view; the decor along the left wall is a drag to the right away.
    {'name':'UpgradeView','position':[-1.0,2.8,4.0],'rotation':[30,166,0]},
    {'name':'TortureView','position':[0.9,2.4,5.2],'rotation':[37,151,0]},
    {'name':'OrbitCamera','position':[0,2.2,-4],'rotation':[15,0,0],'components':[
        {'component':'Camera','enabled':False,'fieldOfView':50},
        {'component':'cameraRotateAroundTarget','target':'/Shop/Camera Target','distance':4.5}]},
])

# UI ---------------------------------------------------------------------------------------------
def rt(amin,amax,pivot,pos,size):
    return {'component':'RectTransform','anchorMin':amin,'anchorMax':amax,'pivot':pivot,'anchoredPosition':pos,'sizeDelta':size}
FULL=lambda: rt([0,0],[1,1],[0.5,0.5],[0,0],[0,0])
def text(name, t, size, r, color='#FFFFFF', align='MIDDLE_CENTER', active=None):
    o={'name':name,'components':[r,{'component':'Text','text':t,'fontSize':size,'alignment':align,'color':color,'raycastTarget':False}]}
    if active is not None: o['active']=active
    return o
def image(name, color, r, raycast=False, children=None, active=None, extra=None):
    o={'name':name,'components':[r,{'component':'Image','color':color,'raycastTarget':raycast}]+(extra or [])}
    if active is not None: o['active']=active
    if children: o['children']=children
    return o
def button(name, color, r, calls, children):
    o=image(name,color,r,True,children)
    o['components'].append({'component':'Button','onClick':calls})
    return o
def call(method, arg=None, target='/Shop', component='UnlockManager'):
    c={'target':target,'component':component,'method':method}
    if arg is not None: c['arg']=arg
    return c

# The shop's sheet and the problem dialog, in the interface kit (tools/ui_kit.py).
# The pictures of each line's first items; an item past them shows the line's last picture.
# Line, picture stem, how many items have a picture of their own (tools/art draws them) and how
# many items the line has; the later items, made of pieces of the others, show the line's own
# picture.
LINE_ITEMS={'Furniture':(0,'furniture',7,len(FURN)),'Decor':(1,'decor',5,len(DECOR)),'Tables':(2,'tables',5,len(TABLES))}

def row(key, title, y, method):
    line,icons,count,items=LINE_ITEMS[key]
    r=kit.rect([0.5,0],[0.5,0],[0,y],[960,180],pivot=[0.5,0])
    return kit.node(key+'Row',[r,kit.image('ui/slot',sliced=True,hits=True),
                               {'component':'Button','onClick':[call(method)]},
                               kit.shadow(spread=10,offset=(0,-6),alpha=0.25)],[
        # What the line sells next; the line's own mark stands before its level, clear of the
        # item's picture and the row's frame.
        kit.node('Swatch',[kit.rect([0,0.5],[0,0.5],[24,4],[150,150],pivot=[0,0.5]),
                           kit.image('icons/shop/'+icons,preserveAspect=True),
                           {'component':'UpgradeItemIcon','line':line,
                            'items':['icons/shop/%s_%d'%(icons,i) if i<count else 'icons/shop/'+icons for i in range(items)]}]),
        kit.label('Name',title,50,kit.rect([0,0.5],[0,0.5],[196,0],[360,72],pivot=[0,0]),color=kit.INK,align='LOWER_LEFT',fit=28),
        kit.node('Line',[kit.rect([0,0.5],[0,0.5],[196,-4],[52,52],pivot=[0,1]),kit.image('icons/shop/'+icons,preserveAspect=True)]),
        kit.label('Level','Lvl : 1',38,kit.rect([0,0.5],[0,0.5],[258,-4],[298,56],pivot=[0,1]),color=kit.INK_SOFT,align='UPPER_LEFT',fit=20),
        kit.node('CoinIcon',[kit.rect([1,0.5],[1,0.5],[-196,4],[76,76],pivot=[1,0.5]),kit.image('icons/coin')]),
        kit.label('Price','10',62,kit.rect([1,0.5],[1,0.5],[-30,4],[164,100],pivot=[1,0.5]),color=kit.INK,align='MIDDLE_RIGHT',fit=30),
        # Not buyable for coins now: the row greys out.
        kit.node('Dear',[kit.fill_parent(),kit.image('ui/slot',sliced=True,color='#2A1C1070')]),
        kit.node('Ad',[kit.rect([1,0.5],[1,0.5],[-292,4],[96,96],pivot=[1,0.5]),kit.image('icons/ad',preserveAspect=True)],active=False),
    ])

panel=group('UpgradePanel',[
    image('DragArea','#00000000',FULL(),raycast=True,extra=[{'component':'FreeCamUpgrade','followspeed':4}]),
    kit.node('Sheet',[kit.rect([0,0],[1,0],[0,-40],[40,860],pivot=[0.5,0]),kit.image('ui/panel',sliced=True,hits=True),
                      kit.shadow(spread=24,offset=(0,8),alpha=0.3)]),
    kit.label('Title','UPGRADES',70,kit.rect([0.5,0],[0.5,0],[0,kit.SAFE_BOTTOM+650],[760,96],pivot=[0.5,0]),color=kit.INK,fit=36),
    # The shop's own count of the coins, kept up to date for tests; the player reads the coin box,
    # so it is not drawn.
    kit.label('TestCoins','0',30,kit.rect([1,0],[1,0],[-40,kit.SAFE_BOTTOM+676],[200,50],pivot=[1,0]),color=kit.INK_SOFT,align='MIDDLE_RIGHT',
              active=False),
    row('Furniture','DESK SET',kit.SAFE_BOTTOM+438,'UnlockNextFurniture'),
    row('Decor','DECOR',kit.SAFE_BOTTOM+236,'UnlockNextDecor'),
    row('Tables','INTERROGATION',kit.SAFE_BOTTOM+34,'UnlockNextTortune'),
    kit.round_button('Back',kit.RED,'icons/back',kit.rect([1,1],[1,1],[-36,-kit.SAFE_TOP],[132,132],pivot=[1,1]),
                     [call('OpenPeople',True)]),
],active=False,components=[FULL()])

# The problem dialog leaves the menu's buttons below it free: the shop stays open to the player
# while a customer waits.
dialog=kit.node('ProblemDialog',kit.card_components(kit.rect([0.5,0.5],[0.5,0.5],[0,80],[940,700])),[
    kit.label('Heading','NEW CASE',72,kit.rect([0.5,1],[0.5,1],[0,-44],[820,96],pivot=[0.5,1]),color=kit.INK,fit=36),
    kit.label('Problem','',46,kit.rect([0.5,1],[0.5,1],[0,-140],[820,240],pivot=[0.5,1]),color=kit.INK,align='MIDDLE_CENTER',fit=26),
    kit.label('FeeCaption','FEE',40,kit.rect([0.5,0],[0.5,0],[-150,232],[200,70],pivot=[0.5,0]),color=kit.INK_SOFT,align='MIDDLE_RIGHT'),
    kit.node('FeeCoin',[kit.rect([0.5,0],[0.5,0],[-2,236],[64,64],pivot=[0.5,0]),kit.image('icons/coin')]),
    kit.label('Fee','0',60,kit.rect([0.5,0],[0.5,0],[40,226],[300,80],pivot=[0,0]),color=kit.INK,align='MIDDLE_LEFT',fit=30),
    kit.button('Accept',kit.GREEN,'TAKE THE CASE',kit.rect([0.5,0],[0.5,0],[0,50],[640,160],pivot=[0.5,0]),
               [call('HideDialog'),call('StartGame',target='/KrimbleManager',component='KrimbleManager')],size=54),
],active=False)

canvas={'name':'ShopCanvas','components':[{'component':'Canvas','sortingOrder':12}],'children':[panel,dialog]}

# Prices, as multiples of the customer's fee (300): the first items cost a tenth of a fee, so a
# first case buys a few; each item then costs about half as much again as the one before, so
# that a player who buys whenever they can keeps finding something to buy for a long while (the
# README's autoplay section has the report over 100 cases). Decor is a little cheaper, the
# interrogation tables a little dearer.
FEE=300
FEE_MULTIPLES=[0,0.1,0.25,0.5,1,1.6,2.5,4,6.5,10,16,30,64]
LEVELS=len(FEE_MULTIPLES)
assert LEVELS==len(FURN)==len(DECOR)==len(TABLES)
def prices(line_factor):
    return [int(round(m*FEE*line_factor/5))*5 for m in FEE_MULTIPLES]
def ad_only(*items):
    return [1 if i in items else 0 for i in range(LEVELS)]

P='/ShopCanvas/UpgradePanel/'
def lbl(k,n): return P+k+'Row/'+n
um={'component':'UnlockManager',
    'denemelikcointext':P+'TestCoins',
    'detective':'/Office/Detective','customer':'/Customer',
    'upgradePanel':'/ShopCanvas/UpgradePanel','tapToPlayPanel':'/CaseCanvas/Main',
    'upgradeMarketBt':'/CaseCanvas/Main/Shop',
    'furnitureparentobject':'/Shop/Furniture','decorparentobject':'/Shop/Decor','tortureparentobject':'/Shop/Tables',
    'furniturepricetext':lbl('Furniture','Price'),'furnitureleveltext':lbl('Furniture','Level'),
    'decorpricetext':lbl('Decor','Price'),'decorleveltext':lbl('Decor','Level'),
    'torturepricetext':lbl('Tables','Price'),'tortureleveltext':lbl('Tables','Level'),
    'furniturecolorpanel':lbl('Furniture','Dear'),'decorcolorpanel':lbl('Decor','Dear'),'torturecolorpanel':lbl('Tables','Dear'),
    'furnitureADSpanel':lbl('Furniture','Ad'),'decorADSpanel':lbl('Decor','Ad'),'tortureADSpanel':lbl('Tables','Ad'),
    'furnishingsPrices':prices(1.0),
    # Decor items 2 and 9 and tables 3 and 10 are ad-only; the desk set is sold for coins only.
    'furnishingsPricesADS':[0]*LEVELS,
    'decorPrices':prices(0.8),'decorPricesADS':ad_only(2,9),
    'torturePrices':prices(1.2),'torturePricesADS':ad_only(3,10),
    'furnishingParent':'/Shop/Furniture/Items','decorParent':'/Shop/Decor/Items','tortureParent':'/Shop/Tables/Items',
    'masaUpgradeEffectParent':'/Shop/Furniture/Effects','iskenceUpgradeEffectParent':'/Shop/Tables/Effects',
    'dekorUpgradeEffectParent':'/Shop/Decor/Effects',
    'dialogBackGround':'/ShopCanvas/ProblemDialog','dialogText':'/ShopCanvas/ProblemDialog/Problem',
    'dialogFiyatText':'/ShopCanvas/ProblemDialog/Fee'}
shop={'name':'Shop','components':[um],'children':shop_children}

scene={'objects':[shop,office,views,canvas]}
with open(ROOT+'/scenes/office/shop.json','w') as f:
    json.dump(scene,f,indent=1)
    f.write('\n')
os.makedirs(ROOT+'/materials/office',exist_ok=True)
with open(ROOT+'/materials/office/ceiling.json','w') as f:
    json.dump({'shader':'standard','color':'#F7F0E2FF'},f); f.write('\n')
print('wrote shop.json')
