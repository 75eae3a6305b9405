"""Builds the upgrade shop's part of the scene: assets/scenes/office/shop.json and the materials
assets/materials/shop/*.json. Run from anywhere:  python3 tools/shop_scene.py  (standard library only).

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

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
MAT={}
def mat(name, color, shader='standard'):
    MAT[name]={'shader':shader,'color':color}
    return 'shop/'+name

# Materials -----------------------------------------------------------------------------------
for n,c in [('floor','#6D5A45FF'),('wall','#CDBF9FFF'),('wall_trim','#8C7B5EFF'),
            ('crate','#B08D57FF'),('plank','#C9A66BFF'),('wood','#8B5A2BFF'),('wood_dark','#4A2C17FF'),
            ('mahogany','#5C1F12FF'),('gold','#D4AF37FF'),('metal','#7F8C8DFF'),('chrome','#C8CCD0FF'),
            ('black','#2A2A2AFF'),('leather','#6E2C1EFF'),('velvet','#8B0A1AFF'),('fabric','#5A6B7AFF'),
            ('glass','#DDEBF0FF'),('blue','#2E5E8CFF'),
            ('pot','#B5563AFF'),('leaf','#3E8E41FF'),('frame','#6B4A1EFF'),('canvas_sky','#6FA8DCFF'),
            ('canvas_hill','#6AA84FFF'),('sun','#FFD966FF'),('lamp_pole','#3A3A3AFF'),('shade','#F3E2A9FF'),
            ('book_red','#A33A3AFF'),('book_green','#2F6B4FFF'),('book_blue','#2F4F8BFF'),('rug','#8E2F3CFF'),
            ('rug_border','#D9B26FFF'),
            ('table_top','#B9B39FFF'),('steel','#8E969CFF'),('steel_dark','#4F575CFF'),('lamp_shade','#2F3B2FFF'),
            ('bulb','#FFF4B0FF'),('paper','#F2EFE6FF'),('recorder','#303030FF'),
            ('coat','#8B7D5BFF'),('skin','#E0AC69FF'),('hat','#3B2F2FFF'),('trousers','#3F3A36FF')]:
    mat(n,c)

def prim(name, mesh, pos, scale, material, rot=None):
    o={'name':name,'position':pos,'scale':scale,
       'components':[{'component':'MeshRenderer','mesh':mesh,'materials':['shop/'+material]}]}
    if rot: o['rotation']=rot
    return o

def group(name, children, pos=None, rot=None, active=None, scale=None, components=None):
    o={'name':name}
    if active is not None: o['active']=active
    if pos: o['position']=pos
    if rot: o['rotation']=rot
    if scale is not None: o['scale']=scale
    if components: o['components']=components
    o['children']=children
    return o

def legs4(w, d, h, m, thick=0.05, y0=0.0, mesh='box'):
    out=[]
    for i,(sx,sz) in enumerate([(-1,-1),(1,-1),(-1,1),(1,1)]):
        out.append(prim('Leg%d'%i, mesh, [sx*(w/2-thick), y0+h/2, sz*(d/2-thick)], [thick, h, thick], m))
    return out

# Furniture: the detective's desk set. The desk is child 0 (centred at the origin, top at 0.75),
# the chair behind it child 1 (the detective sits on it facing +z).
CHAIR_Z=-0.62
def chair(kind):
    if kind==0:  # stool
        return [prim('Seat','cylinder',[0,0.45,0],[0.4,0.04,0.4],'plank')]+\
               [prim('Leg%d'%i,'box',[x,0.22,z],[0.04,0.44,0.04],'crate') for i,(x,z) in enumerate([(-0.13,-0.1),(0.13,-0.1),(0,0.14)])]
    if kind==1:  # wooden chair
        return [prim('Seat','box',[0,0.45,0],[0.46,0.05,0.44],'wood'),
                prim('Back','box',[0,0.75,-0.2],[0.46,0.5,0.04],'wood')]+legs4(0.46,0.44,0.43,'wood',0.04)
    if kind==2:  # padded chair
        return [prim('Seat','box',[0,0.46,0],[0.5,0.08,0.46],'fabric'),
                prim('Back','box',[0,0.8,-0.21],[0.5,0.55,0.06],'fabric')]+legs4(0.48,0.44,0.42,'wood_dark',0.04)
    if kind==3:  # swivel office chair
        return [prim('Base','cylinder',[0,0.03,0],[0.5,0.03,0.5],'black'),
                prim('Post','cylinder',[0,0.22,0],[0.06,0.2,0.06],'chrome'),
                prim('Seat','box',[0,0.45,0],[0.5,0.08,0.48],'black'),
                prim('Back','box',[0,0.82,-0.22],[0.46,0.6,0.06],'black')]
    if kind==4:  # leather executive chair
        return [prim('Base','cylinder',[0,0.03,0],[0.56,0.03,0.56],'black'),
                prim('Post','cylinder',[0,0.22,0],[0.07,0.2,0.07],'chrome'),
                prim('Seat','box',[0,0.46,0],[0.58,0.12,0.54],'leather'),
                prim('Back','box',[0,0.82,-0.25],[0.56,0.64,0.1],'leather'),
                prim('ArmL','box',[-0.31,0.62,0],[0.06,0.06,0.44],'leather'),
                prim('ArmR','box',[0.31,0.62,0],[0.06,0.06,0.44],'leather')]
    if kind==5:  # ergonomic chair
        return [prim('Base','cylinder',[0,0.03,0],[0.56,0.03,0.56],'chrome'),
                prim('Post','cylinder',[0,0.22,0],[0.06,0.2,0.06],'chrome'),
                prim('Seat','box',[0,0.46,0],[0.54,0.09,0.5],'blue'),
                prim('Back','box',[0,0.82,-0.24],[0.5,0.6,0.05],'blue')]
    return [prim('Seat','box',[0,0.48,0],[0.64,0.14,0.58],'velvet'),   # throne
            prim('Back','box',[0,1.05,-0.27],[0.64,1.1,0.1],'velvet'),
            prim('Crest','sphere',[0,1.66,-0.27],[0.18,0.18,0.18],'gold'),
            prim('ArmL','box',[-0.35,0.68,0],[0.08,0.1,0.56],'gold'),
            prim('ArmR','box',[0.35,0.68,0],[0.08,0.1,0.56],'gold')]+legs4(0.62,0.56,0.42,'gold',0.06)

def desk(kind):
    if kind==0:  # crates and a plank
        return [prim('CrateL','box',[-0.55,0.35,0],[0.5,0.7,0.6],'crate'),
                prim('CrateR','box',[0.55,0.35,0],[0.5,0.7,0.6],'crate'),
                prim('Plank','box',[0,0.73,0],[1.6,0.05,0.7],'plank')]
    if kind==1:  # plain wooden table
        return [prim('Top','box',[0,0.73,0],[1.5,0.05,0.75],'wood')]+legs4(1.5,0.75,0.71,'wood')
    if kind==2:  # desk with a drawer pedestal
        return [prim('Top','box',[0,0.73,0],[1.6,0.05,0.8],'wood_dark'),
                prim('Pedestal','box',[0.55,0.36,0],[0.45,0.7,0.74],'wood_dark'),
                prim('Drawer','box',[0.55,0.5,0.375],[0.38,0.14,0.02],'wood'),
                prim('LegL1','box',[-0.74,0.36,-0.33],[0.06,0.71,0.06],'wood_dark'),
                prim('LegL2','box',[-0.74,0.36,0.33],[0.06,0.71,0.06],'wood_dark')]
    if kind==3:  # metal office desk
        return [prim('Top','box',[0,0.73,0],[1.7,0.05,0.8],'metal'),
                prim('PedestalL','box',[-0.6,0.36,0],[0.45,0.7,0.74],'steel_dark'),
                prim('PedestalR','box',[0.6,0.36,0],[0.45,0.7,0.74],'steel_dark'),
                prim('Monitor','box',[-0.35,0.98,0.1],[0.5,0.32,0.04],'black')]
    if kind==4:  # executive desk
        return [prim('Top','box',[0,0.74,0],[1.9,0.07,0.9],'wood_dark'),
                prim('Front','box',[0,0.38,0.4],[1.9,0.68,0.05],'wood_dark'),
                prim('PedestalL','box',[-0.7,0.36,0],[0.5,0.7,0.84],'wood_dark'),
                prim('PedestalR','box',[0.7,0.36,0],[0.5,0.7,0.84],'wood_dark'),
                prim('Blotter','box',[0,0.78,-0.05],[0.7,0.01,0.45],'leather'),
                prim('Lamp','cylinder',[0.7,0.86,0.15],[0.16,0.08,0.16],'book_green')]
    if kind==5:  # glass desk on chrome
        return [prim('Top','box',[0,0.74,0],[1.9,0.04,0.85],'glass'),
                prim('FrameL','box',[-0.85,0.37,0],[0.05,0.72,0.75],'chrome'),
                prim('FrameR','box',[0.85,0.37,0],[0.05,0.72,0.75],'chrome'),
                prim('Laptop','box',[0.3,0.77,-0.05],[0.4,0.02,0.28],'chrome'),
                prim('Screen','box',[0.3,0.92,0.08],[0.4,0.28,0.02],'black')]
    return [prim('Top','box',[0,0.75,0],[2.1,0.08,0.95],'mahogany'),     # golden desk
            prim('Trim','box',[0,0.71,0],[2.14,0.02,0.99],'gold'),
            prim('Front','box',[0,0.38,0.43],[2.1,0.66,0.06],'mahogany'),
            prim('Crest','sphere',[0,0.42,0.47],[0.2,0.2,0.05],'gold'),
            prim('PedestalL','box',[-0.8,0.36,0],[0.5,0.7,0.9],'mahogany'),
            prim('PedestalR','box',[0.8,0.36,0],[0.5,0.7,0.9],'mahogany'),
            prim('Globe','sphere',[0.75,0.93,0.1],[0.2,0.2,0.2],'canvas_sky')]

FURN=['Crates','WoodenTable','DrawerDesk','OfficeDesk','ExecutiveDesk','GlassDesk','GoldenDesk']
furniture_items=[group('%d_%s'%(i,n),[group('Desk',desk(i)),group('Chair',chair(i),pos=[0,0,CHAIR_Z])],active=False)
                 for i,n in enumerate(FURN)]

# Decor along the left wall (x = -3): item i holds piece i as its child 0, then the pieces before
# it, so the decor grows level by level and each item alone shows the whole set.
def piece(i):
    if i==0:
        return group('Plant',[prim('Pot','cylinder',[0,0.2,0],[0.34,0.2,0.34],'pot'),
                              prim('Leaves','sphere',[0,0.62,0],[0.55,0.6,0.55],'leaf'),
                              prim('Top','sphere',[0.05,0.95,0.05],[0.3,0.35,0.3],'leaf')],pos=[0.4,0,1.5])
    if i==1:
        return group('Painting',[prim('Frame','box',[0,0,0],[0.05,0.8,1.1],'frame'),
                                 prim('Sky','box',[0.03,0.1,0],[0.01,0.56,0.96],'canvas_sky'),
                                 prim('Hill','box',[0.035,-0.22,0],[0.01,0.22,0.96],'canvas_hill'),
                                 prim('Sun','sphere',[0.04,0.2,0.25],[0.02,0.16,0.16],'sun')],pos=[0.08,1.65,-0.1])
    if i==2:
        return group('FloorLamp',[prim('Base','cylinder',[0,0.02,0],[0.3,0.02,0.3],'lamp_pole'),
                                  prim('Pole','cylinder',[0,0.8,0],[0.04,0.8,0.04],'lamp_pole'),
                                  prim('Shade','cylinder',[0,1.62,0],[0.4,0.16,0.4],'shade')],pos=[0.35,0,0.75])
    if i==3:
        books=[]
        for s,y in enumerate([0.45,1.0,1.55]):
            for b,(z,m) in enumerate([(-0.3,'book_red'),(-0.12,'book_green'),(0.05,'book_blue'),(0.22,'book_red')]):
                books.append(prim('Book%d_%d'%(s,b),'box',[0,y+0.15,z],[0.26,0.3,0.12],m))
        return group('Bookshelf',[prim('Case','box',[-0.02,1.0,0],[0.34,2.0,0.9],'wood_dark')]+
                     [prim('Shelf%d'%s,'box',[0.02,y,0],[0.3,0.03,0.84],'wood') for s,y in enumerate([0.45,1.0,1.55])]+books,
                     pos=[0.2,0,-1.1])
    return group('Rug',[prim('Border','box',[0,0.005,0],[1.8,0.01,1.2],'rug_border'),
                        prim('Field','box',[0,0.012,0],[1.6,0.01,1.0],'rug')],pos=[1.15,0,0.1])

DECOR=['Plant','Painting','FloorLamp','Bookshelf','Rug']
decor_items=[]
for i,n in enumerate(DECOR):
    parts=[piece(i)]+[piece(j) for j in range(i)]
    decor_items.append(group('%d_%s'%(i,n),parts,active=False,components=[
        {'component':'SceneTween','id':'closedecor','property':'punchScale','to':[0.06,0.06,0.06,0],
         'duration':0.1,'vibrato':1,'elasticity':0.5}]))

# Interrogation tables against the right wall (x = +3), each scaled whole from the floor.
def table(i):
    out=[]
    if i==0:
        out=[prim('Top','box',[0,0.72,0],[1.2,0.04,0.7],'table_top')]+legs4(1.2,0.7,0.7,'steel',0.03)
    else:
        top='steel' if i<4 else 'black'
        out=[prim('Top','box',[0,0.74,0],[1.3,0.06,0.8],top)]+legs4(1.3,0.8,0.72,'steel_dark',0.06)
    if i>=2:
        out+= [prim('LampArm','box',[0.45,0.98,-0.25],[0.03,0.45,0.03],'steel_dark'),
               prim('LampShade','cylinder',[0.45,1.2,-0.12],[0.24,0.1,0.24],'lamp_shade',rot=[35,0,0]),
               prim('Bulb','sphere',[0.45,1.15,-0.06],[0.1,0.1,0.1],'bulb')]
    if i>=3:
        out+= [prim('Ring','cylinder',[-0.4,0.79,0.2],[0.12,0.02,0.12],'chrome'),
               prim('Files','box',[-0.1,0.8,-0.1],[0.32,0.06,0.24],'paper')]
    if i>=4:
        out+= [prim('Recorder','box',[0.1,0.82,0.2],[0.3,0.1,0.2],'recorder'),
               prim('Reel','cylinder',[0.1,0.88,0.2],[0.12,0.01,0.12],'chrome')]
    return out
TABLES=['FoldingTable','SteelTable','LampTable','ShackleTable','RecorderTable']
table_items=[group('%d_%s'%(i,n),table(i),scale=[0,0,0]) for i,n in enumerate(TABLES)]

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

# The office around the desk: floor, walls, and the detective in the desk chair.
room=group('Room',[
    prim('Floor','box',[0,-0.05,1],[6.2,0.1,10.4],'floor'),
    prim('LeftWall','box',[-3.05,1.5,1],[0.1,3,10.4],'wall'),
    prim('RightWall','box',[3.05,1.5,1],[0.1,3,10.4],'wall'),
    prim('BackWall','box',[0,1.5,-4.2],[6.2,3,0.1],'wall'),
    prim('FrontWallL','box',[-1.85,1.5,6.2],[2.5,3,0.1],'wall'),
    prim('FrontWallR','box',[1.85,1.5,6.2],[2.5,3,0.1],'wall'),
    prim('Lintel','box',[0,2.6,6.2],[1.2,0.8,0.1],'wall'),
    prim('SkirtingL','box',[-2.99,0.06,1],[0.02,0.12,10.4],'wall_trim'),
    prim('SkirtingR','box',[2.99,0.06,1],[0.02,0.12,10.4],'wall_trim'),
])
detective=group('Detective',[
    prim('ThighL','box',[-0.1,0.5,0.18],[0.14,0.14,0.4],'trousers'),
    prim('ThighR','box',[0.1,0.5,0.18],[0.14,0.14,0.4],'trousers'),
    prim('ShinL','box',[-0.1,0.24,0.36],[0.12,0.46,0.12],'trousers'),
    prim('ShinR','box',[0.1,0.24,0.36],[0.12,0.46,0.12],'trousers'),
    prim('Coat','box',[0,0.86,-0.02],[0.42,0.62,0.26],'coat'),
    prim('ArmL','box',[-0.25,0.86,0.12],[0.1,0.1,0.42],'coat'),
    prim('ArmR','box',[0.25,0.86,0.12],[0.1,0.1,0.42],'coat'),
    prim('Head','sphere',[0,1.3,0],[0.24,0.26,0.24],'skin'),
    prim('HatBrim','cylinder',[0,1.42,0],[0.38,0.012,0.38],'hat'),
    prim('HatCrown','cylinder',[0,1.5,0],[0.24,0.08,0.24],'hat'),
],pos=[0,0,CHAIR_Z])
office=group('Office',[room,detective])

views=group('ShopViews',[
    {'name':'CustomerView','position':[0,1.7,-3.5],'rotation':[12,0,0]},
    {'name':'UpgradeView','position':[-0.9,2.7,4.6],'rotation':[32,180,0]},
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
LINE_ITEMS={'Furniture':(0,'furniture',7),'Decor':(1,'decor',5),'Tables':(2,'tables',5)}

def row(key, title, y, method):
    line,icons,count=LINE_ITEMS[key]
    r=kit.rect([0.5,0],[0.5,0],[0,y],[960,180],pivot=[0.5,0])
    return kit.node(key+'Row',[r,kit.image('ui/slot',sliced=True,hits=True),
                               {'component':'Button','onClick':[call(method)]},
                               kit.shadow(spread=10,offset=(0,-6),alpha=0.25)],[
        # What the line sells next, with the line's own mark in its corner.
        kit.node('Swatch',[kit.rect([0,0.5],[0,0.5],[24,4],[150,150],pivot=[0,0.5]),
                           kit.image('icons/shop/%s_0'%icons,preserveAspect=True),
                           {'component':'UpgradeItemIcon','line':line,
                            'items':['icons/shop/%s_%d'%(icons,i) for i in range(count)]}],[
            kit.node('Line',[kit.rect([0,1],[0,1],[6,-6],[64,64]),kit.image('icons/shop/'+icons,preserveAspect=True)])]),
        kit.label('Name',title,50,kit.rect([0,0.5],[0,0.5],[196,0],[400,72],pivot=[0,0]),color=kit.INK,align='LOWER_LEFT',fit=28),
        kit.label('Level','Lvl : 1',38,kit.rect([0,0.5],[0,0.5],[196,-4],[400,56],pivot=[0,1]),color=kit.INK_SOFT,align='UPPER_LEFT',fit=20),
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
    kit.label('TestCoins','0',30,kit.rect([1,0],[1,0],[-40,kit.SAFE_BOTTOM+676],[200,50],pivot=[1,0]),color=kit.INK_SOFT,align='MIDDLE_RIGHT'),
    row('Furniture','DESK SET',kit.SAFE_BOTTOM+438,'UnlockNextFurniture'),
    row('Decor','DECOR',kit.SAFE_BOTTOM+236,'UnlockNextDecor'),
    row('Tables','INTERROGATION',kit.SAFE_BOTTOM+34,'UnlockNextTortune'),
    kit.round_button('Back',kit.RED,'icons/back',kit.rect([1,1],[1,1],[-36,-kit.SAFE_TOP+6],[132,132],pivot=[1,1]),
                     [call('OpenPeople',True)]),
],active=False,components=[FULL()])

# The problem dialog leaves the menu's buttons below it free: the shop stays open to the player
# while a customer waits.
dialog=kit.node('ProblemDialog',kit.card_components(kit.rect([0.5,0.5],[0.5,0.5],[0,80],[940,700])),[
    kit.label('Heading','NEW CASE',72,kit.rect([0.5,1],[0.5,1],[0,-44],[820,96],pivot=[0.5,1]),color=kit.INK,fit=36),
    kit.label('Problem','',46,kit.rect([0.5,1],[0.5,1],[0,-150],[820,290],pivot=[0.5,1]),color=kit.INK,align='MIDDLE_CENTER',fit=26),
    kit.label('FeeCaption','FEE',40,kit.rect([0.5,0],[0.5,0],[-150,232],[200,70],pivot=[0.5,0]),color=kit.INK_SOFT,align='MIDDLE_RIGHT'),
    kit.node('FeeCoin',[kit.rect([0.5,0],[0.5,0],[-2,236],[64,64],pivot=[0.5,0]),kit.image('icons/coin')]),
    kit.label('Fee','0',60,kit.rect([0.5,0],[0.5,0],[40,226],[300,80],pivot=[0,0]),color=kit.INK,align='MIDDLE_LEFT',fit=30),
    kit.button('Accept',kit.GREEN,'TAKE THE CASE',kit.rect([0.5,0],[0.5,0],[0,50],[640,160],pivot=[0.5,0]),
               [call('HideDialog'),call('StartGame',target='/KrimbleManager',component='KrimbleManager')],size=54),
],active=False)

canvas={'name':'ShopCanvas','components':[{'component':'Canvas','sortingOrder':12}],'children':[panel,dialog]}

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
    'furnishingsPrices':[0,10,50,100,200,300,500],
    # Decor item 2 and table 3 are ad-only; the desk set is sold for coins only.
    'furnishingsPricesADS':[0,0,0,0,0,0,0],
    'decorPrices':[0,10,50,100,200],'decorPricesADS':[0,0,1,0,0],
    'torturePrices':[0,10,50,100,200],'torturePricesADS':[0,0,0,1,0],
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
os.makedirs(ROOT+'/materials/shop',exist_ok=True)
for n,m in MAT.items():
    with open(ROOT+'/materials/shop/%s.json'%n,'w') as f:
        json.dump(m,f); f.write('\n')
print('wrote shop.json and %d materials' % len(MAT))
